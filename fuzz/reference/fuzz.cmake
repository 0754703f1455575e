orv_add_fuzzers(reference)
