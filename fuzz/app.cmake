dslsetup_fuzzer(fuzz_startup_arguments ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_startup_arguments.cpp
                dslsetup_app)
