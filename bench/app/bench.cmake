# The whole program: the real main window (offscreen) opening, saving and editing generated
# 20 MB and 210 MB scripts through the paths a user takes.
if(TARGET orv_app)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  add_executable(orv_app_bench ${CMAKE_CURRENT_SOURCE_DIR}/app/ProgramBench.cpp)
  target_link_libraries(orv_app_bench PRIVATE orv_app Qt6::Test benchmark::benchmark)
endif()

# The start-up: orvedit and a minimal Qt program (the yardstick), each started afresh in a
# real X window under a private Xvfb and offscreen; the memory of the whole process tree.
if(TARGET orvedit)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(ORV_XCB REQUIRED IMPORTED_TARGET xcb)
  add_executable(orv_minimal_qt ${CMAKE_CURRENT_SOURCE_DIR}/app/MinimalQtProgram.cpp)
  target_include_directories(orv_minimal_qt PRIVATE ${ORV_SOURCE_DIR}/src)
  target_link_libraries(orv_minimal_qt PRIVATE Qt6::Widgets)
  add_executable(orv_startup_bench ${CMAKE_CURRENT_SOURCE_DIR}/app/StartupBench.cpp
                                   ${CMAKE_CURRENT_SOURCE_DIR}/app/XServer.cpp)
  target_include_directories(orv_startup_bench PRIVATE ${ORV_SOURCE_DIR}/src)
  target_link_libraries(orv_startup_bench PRIVATE benchmark::benchmark PkgConfig::ORV_XCB)
  target_compile_definitions(
    orv_startup_bench PRIVATE ORV_INSTALL_DIR="$<TARGET_FILE_DIR:orvedit>"
                              ORV_MINIMAL_PROGRAM="$<TARGET_FILE:orv_minimal_qt>")
  add_dependencies(orv_startup_bench orvedit orv_minimal_qt)
endif()
