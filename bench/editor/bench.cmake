orv_add_bench(editor DEPS orv_highlight)
