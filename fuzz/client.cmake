# Replies arrive from anyone on the segment: the client's receipt path and the payload decoder.
dslsetup_fuzzer(fuzz_receipt ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_receipt.cpp dslsetup_mcfp)
