# UI settings: applying and saving a settings file over a form of the main window's size.
add_executable(bench_uisettings ${CMAKE_CURRENT_SOURCE_DIR}/UISettingsBench.cpp)
target_link_libraries(bench_uisettings PRIVATE dslsetup_resources benchmark::benchmark
                                               benchmark::benchmark_main)
