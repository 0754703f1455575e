orv_add_bench(execution DEPS orv_macros orv_shell)

# The same burst through the Qt program: main window, socket notifiers and the repaints.
if(TARGET orv_app)
  add_executable(orv_execution_gui_bench ${CMAKE_CURRENT_SOURCE_DIR}/execution/gui/RowBurstGuiBench.cpp)
  target_link_libraries(orv_execution_gui_bench PRIVATE orv_app benchmark::benchmark)
endif()
