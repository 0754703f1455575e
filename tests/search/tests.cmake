orv_add_tests(search DEPS orv_testsupport)
