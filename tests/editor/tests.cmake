orv_add_tests(editor DEPS orv_testsupport)
