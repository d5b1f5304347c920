dslsetup_fuzzer(fuzz_isplist ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_isplist.cpp dslsetup_resources)
dslsetup_fuzzer(fuzz_uisettings ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_uisettings.cpp dslsetup_resources)
