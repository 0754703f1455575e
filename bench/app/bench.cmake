# The whole program: the real main window (offscreen) opening, saving and editing generated
# 20 MB and 210 MB scripts through the paths a user takes.
if(TARGET orv_app)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  add_executable(orv_app_bench ${CMAKE_CURRENT_SOURCE_DIR}/app/ProgramBench.cpp)
  target_link_libraries(orv_app_bench PRIVATE orv_app Qt6::Test benchmark::benchmark)
endif()
