dslsetup_fuzzer(fuzz_constraint ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_constraint.cpp dslsetup_text)
