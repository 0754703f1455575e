orv_add_fuzzers(platform)
