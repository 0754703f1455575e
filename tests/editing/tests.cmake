orv_add_tests(editing DEPS orv_testsupport)
