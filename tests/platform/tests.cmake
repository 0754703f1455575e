orv_add_tests(platform DEPS orv_testsupport)
