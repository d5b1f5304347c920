# .reg text feeds the in-memory registry; whatever it holds, the host queries must cope.
dslsetup_fuzzer(fuzz_regfile ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_regfile.cpp dslsetup_hostnet)
# Any datagram an ICMP socket may deliver, through the client's receipt checks and Ping.
dslsetup_fuzzer(fuzz_icmp_receipt ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_icmp_receipt.cpp
                dslsetup_icmp)
