orv_add_fuzzers(search)
