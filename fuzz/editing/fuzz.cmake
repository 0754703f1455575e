orv_add_fuzzers(editing)
