orv_add_bench(builder)
