orv_add_bench(execution DEPS orv_macros)
