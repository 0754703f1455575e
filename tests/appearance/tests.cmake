orv_add_tests(appearance DEPS orv_testsupport)
