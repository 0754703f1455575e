orv_add_tests(execution DEPS orv_macros orv_testsupport)
