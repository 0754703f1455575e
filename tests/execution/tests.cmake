orv_add_tests(execution DEPS orv_testsupport)
