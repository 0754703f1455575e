orv_add_tests(highlight DEPS orv_testsupport)
