orv_add_fuzzers(recovery)
