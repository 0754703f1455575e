orv_add_fuzzers(appearance)
