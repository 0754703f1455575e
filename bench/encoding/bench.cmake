orv_add_bench(encoding DEPS orv_editor)
