orv_add_bench(execution DEPS orv_macros)

# The same burst through the Qt program: main window, socket notifiers and the repaints.
if(TARGET orv_gui)
  add_executable(orv_execution_gui_bench ${CMAKE_CURRENT_SOURCE_DIR}/execution/gui/RowBurstGuiBench.cpp)
  target_link_libraries(orv_execution_gui_bench PRIVATE orv_gui benchmark::benchmark)
endif()
