find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
orv_add_tests(gui DEPS Qt6::Test orv_testsupport ENV QT_QPA_PLATFORM=offscreen)
