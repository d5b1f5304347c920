# Replies arrive from anyone on the segment: the client's receipt path and the payload decoder.
dslsetup_fuzzer(fuzz_receipt ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_receipt.cpp dslsetup_mcfp)
# Requests reach the modem simulator from anyone as well; its saved state and its command line
# are edited by hand.
if(TARGET modemsim_lib)
  dslsetup_fuzzer(fuzz_modemsim ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_modemsim.cpp modemsim_lib)
  dslsetup_fuzzer(fuzz_modemsim_state ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_modemsim_state.cpp
                  modemsim_lib)
  dslsetup_fuzzer(fuzz_modemsim_arguments ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_modemsim_arguments.cpp
                  modemsim_lib)
endif()
