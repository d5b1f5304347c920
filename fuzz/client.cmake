# Replies arrive from anyone on the segment: the client's receipt path and the payload decoder.
dslsetup_fuzzer(fuzz_receipt ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_receipt.cpp dslsetup_mcfp)
# Requests reach the modem simulator from anyone as well.
if(TARGET modemsim_lib)
  dslsetup_fuzzer(fuzz_modemsim ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_modemsim.cpp modemsim_lib)
endif()
