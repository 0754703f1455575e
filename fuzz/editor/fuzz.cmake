orv_add_fuzzers(editor DEPS orv_highlight)
