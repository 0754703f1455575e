orv_add_bench(platform)
