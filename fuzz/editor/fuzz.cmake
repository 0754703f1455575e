orv_add_fuzzers(editor)
