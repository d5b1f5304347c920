# Value codec: encoding and decoding of a typical get reply.
add_executable(bench_codec ${CMAKE_CURRENT_SOURCE_DIR}/CodecBench.cpp)
target_link_libraries(bench_codec PRIVATE dslsetup_mcfp benchmark::benchmark
                                          benchmark::benchmark_main)
