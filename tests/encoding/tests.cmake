orv_add_tests(encoding DEPS orv_editor orv_testsupport)
