orv_add_tests(highlight)
