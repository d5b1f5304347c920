# Component model lookups and change events on a wizard-sized tree.
add_executable(bench_ui ${CMAKE_CURRENT_SOURCE_DIR}/UiBench.cpp)
target_link_libraries(bench_ui PRIVATE dslsetup_ui benchmark::benchmark benchmark::benchmark_main)
# The Qt loop's processor use while waiting.
if(DSLSETUP_GUI)
  add_executable(bench_qt_event_loop ${CMAKE_CURRENT_SOURCE_DIR}/QtEventLoopBench.cpp)
  target_link_libraries(bench_qt_event_loop PRIVATE dslsetup_qt benchmark::benchmark
                                                    benchmark::benchmark_main)
endif()
