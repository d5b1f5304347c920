# Ping to 127.0.0.1 against a bare echo loop on the same kind of socket.
add_executable(bench_ping ${CMAKE_CURRENT_SOURCE_DIR}/PingBench.cpp)
target_link_libraries(bench_ping PRIVATE dslsetup_icmp benchmark::benchmark
                                         benchmark::benchmark_main)
