orv_add_bench(highlight)
