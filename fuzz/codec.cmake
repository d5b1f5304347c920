# The value codec reads reply payloads from the network and text typed by the user.
dslsetup_fuzzer(fuzz_payload ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_payload.cpp dslsetup_mcfp)
dslsetup_fuzzer(fuzz_textforms ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_textforms.cpp dslsetup_mcfp)
