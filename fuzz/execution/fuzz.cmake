orv_add_fuzzers(execution)
