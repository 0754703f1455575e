find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
orv_add_tests(app DEPS Qt6::Test orv_testsupport orv_qttestsupport orv_reference_runtime_support
              ENV QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1)
# The desktop opener of the reference tabs' test is a QObject with a slot.
set_target_properties(orv_app_tests PROPERTIES AUTOMOC ON)
