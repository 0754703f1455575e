orv_add_tests(reference DEPS orv_testsupport)
