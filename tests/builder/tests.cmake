orv_add_tests(builder DEPS orv_testsupport)
