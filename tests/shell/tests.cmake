orv_add_tests(shell DEPS orv_testsupport)
