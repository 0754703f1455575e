orv_add_bench(foundation)
