orv_add_tests(execution DEPS orv_testsupport)
if(TARGET orv_execution_tests)
  target_compile_definitions(orv_execution_tests PRIVATE ORV_VERSION="${PROJECT_VERSION}")
endif()
