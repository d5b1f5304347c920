dslsetup_fuzzer(fuzz_isplist ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_isplist.cpp dslsetup_resources)
