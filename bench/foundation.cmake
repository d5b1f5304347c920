# The waiting loop's processor use and the settings file cache.
add_executable(bench_event_loop ${CMAKE_CURRENT_SOURCE_DIR}/EventLoopBench.cpp)
target_link_libraries(bench_event_loop PRIVATE dslsetup_platform benchmark::benchmark
                      benchmark::benchmark_main)
add_executable(bench_ini ${CMAKE_CURRENT_SOURCE_DIR}/IniBench.cpp)
target_link_libraries(bench_ini PRIVATE dslsetup_resources dslsetup_platform benchmark::benchmark
                      benchmark::benchmark_main)
