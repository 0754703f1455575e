orv_add_fuzzers(shell)
