orv_add_fuzzers(foundation)
