orv_add_fuzzers(macros DEPS orv_shell)
