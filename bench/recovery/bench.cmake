orv_add_bench(recovery)
