orv_add_fuzzers(encoding DEPS orv_editor)
