find_package(Qt6 REQUIRED COMPONENTS Widgets Test WebEngineWidgets)
orv_add_tests(gui DEPS Qt6::Test Qt6::WebEngineWidgets orv_testsupport orv_qttestsupport orv_reference_runtime_support ENV QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1)
