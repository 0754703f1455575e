orv_add_tests(editor)
