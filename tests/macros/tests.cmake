orv_add_tests(macros DEPS orv_testsupport)
