orv_add_fuzzers(highlight)
