# A get through the protocol client against the in-process simulator, measured against a bare
# UDP echo on the same loopback in the same run.
if(TARGET modemsim_lib)
  add_executable(bench_mcfp ${CMAKE_CURRENT_SOURCE_DIR}/McfpBench.cpp)
  target_link_libraries(bench_mcfp PRIVATE modemsim_lib dslsetup_mcfp benchmark::benchmark
                                           benchmark::benchmark_main)
endif()
