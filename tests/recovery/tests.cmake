orv_add_tests(recovery DEPS orv_testsupport)
