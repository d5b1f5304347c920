# Parsers of the language folder's files and of request conditions.
dslsetup_fuzzer(fuzz_catalogue ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_catalogue.cpp dslsetup_resources)
dslsetup_fuzzer(fuzz_ini ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_ini.cpp dslsetup_platform)
dslsetup_fuzzer(fuzz_expression ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_expression.cpp dslsetup_text)
