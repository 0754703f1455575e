orv_add_bench(reference)
