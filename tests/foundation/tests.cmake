orv_add_tests(foundation)
