orv_add_tests(forms DEPS orv_testsupport)
