orv_add_fuzzers(builder)
