orv_add_fuzzers(macros)
