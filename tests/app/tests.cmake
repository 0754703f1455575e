find_package(Qt6 REQUIRED COMPONENTS Widgets Test WebEngineWidgets)
orv_add_tests(app DEPS Qt6::Test Qt6::WebEngineWidgets orv_testsupport orv_qttestsupport orv_reference_runtime_support
              ENV QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1)
# The desktop opener of the reference tabs' test is a QObject with a slot.
set_target_properties(orv_app_tests PROPERTIES AUTOMOC ON)
# The builder's end-to-end tests start the real program and build on the real launcher stub.
if(TARGET orv_app_tests AND TARGET orvedit)
  target_compile_definitions(orv_app_tests PRIVATE ORV_EDITOR_PROGRAM="$<TARGET_FILE:orvedit>"
                                                   ORV_LAUNCHER_STUB="$<TARGET_FILE:orvan_exe>")
  add_dependencies(orv_app_tests orvedit orvan_exe)
endif()
