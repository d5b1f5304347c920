# The whole wizard in virtual time, and page 13's wait on the real loop.
if(TARGET modemsim_lib)
  # The wizard driver of the end-to-end tests reports through GoogleTest.
  find_package(GTest REQUIRED)
  add_executable(bench_wizard ${CMAKE_CURRENT_SOURCE_DIR}/WizardBench.cpp)
  target_include_directories(bench_wizard PRIVATE ${PROJECT_SOURCE_DIR}/tests/app
                                                  ${PROJECT_SOURCE_DIR}/tests/e2e)
  target_compile_definitions(bench_wizard PRIVATE DSLSETUP_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(bench_wizard PRIVATE dslsetup_app modemsim_lib GTest::gtest
                                             benchmark::benchmark benchmark::benchmark_main)
endif()
add_executable(bench_page_wait ${CMAKE_CURRENT_SOURCE_DIR}/PageWaitBench.cpp)
target_include_directories(bench_page_wait PRIVATE ${PROJECT_SOURCE_DIR}/tests/app)
target_link_libraries(bench_page_wait PRIVATE dslsetup_app benchmark::benchmark
                                              benchmark::benchmark_main)
if(DSLSETUP_GUI)
  target_compile_definitions(bench_page_wait PRIVATE DSLSETUP_BENCH_QT)
  target_link_libraries(bench_page_wait PRIVATE dslsetup_qt)
endif()
