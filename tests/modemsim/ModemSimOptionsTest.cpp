/*
 * Checks the modem simulator's command-line parser and help text. One full argument vector
 * exercises every option form, and an empty vector yields the defaults. Every bad value must raise
 * std::invalid_argument whose message names the offending option. Every option the help documents
 * must also parse on its own.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ModemSimOptions.h"

TEST(ModemSimOptions, ReadsEveryKindOfOption) {
  // Values come both as a separate argument and in the --name=value form (--port=0,
  // --truncated-tlv=yes); the three --wrong switches take no value at all.
  const auto line = ParseModemSimArguments({"--host",
                                            "127.0.0.2",
                                            "--port=0",
                                            "--mac",
                                            "001122334455",
                                            "--model",
                                            "M1",
                                            "--modules",
                                            "DSL,WAP,VOIP",
                                            "--password",
                                            "pw",
                                            "--web-password-readable",
                                            "no",
                                            "--line-vpi",
                                            "0",
                                            "--line-vci",
                                            "38",
                                            "--isp-protocol",
                                            "4",
                                            "--isp-encapsulation",
                                            "2",
                                            "--isp-user",
                                            "u",
                                            "--isp-password",
                                            "p",
                                            "--isp-ip",
                                            "1.2.3.4",
                                            "--dsl-polls",
                                            "3",
                                            "--wan-polls",
                                            "4",
                                            "--reset-time",
                                            "100",
                                            "--state",
                                            "s.txt",
                                            "--log",
                                            "l.jsonl",
                                            "--drop-rate",
                                            "0.5",
                                            "--duplicate-rate",
                                            "0.25",
                                            "--delay",
                                            "7",
                                            "--wrong-mac",
                                            "--wrong-sequence",
                                            "--wrong-length",
                                            "--truncated-tlv=yes",
                                            "--error-status",
                                            "2",
                                            "--seed",
                                            "9"});
  const ModemSimOptions& o = line.options;
  EXPECT_FALSE(line.help);
  EXPECT_EQ(o.address, (platform::DatagramAddress{0x7F000002, 0}));
  EXPECT_EQ(o.identity.mac, "001122334455");
  EXPECT_EQ(o.identity.model, "M1");
  EXPECT_EQ(o.identity.modules, "DSL,WAP,VOIP");
  EXPECT_EQ(o.identity.password, "pw");
  // The readable option takes a word: "no" reads as false, while "maybe" is refused in the
  // bad-values test.
  EXPECT_FALSE(o.webPasswordReadable);
  EXPECT_EQ(o.line.vpi, 0);
  EXPECT_EQ(o.line.vci, 38);
  EXPECT_EQ(o.isp.protocol, 4);
  EXPECT_EQ(o.isp.encapsulation, 2);
  EXPECT_EQ(o.isp.user, "u");
  EXPECT_EQ(o.isp.password, "p");
  EXPECT_EQ(o.isp.ipAddress, "1.2.3.4");
  EXPECT_EQ(o.dslPolls, 3);
  EXPECT_EQ(o.wanPolls, 4);
  EXPECT_EQ(o.resetTimeMs, 100u);
  EXPECT_EQ(o.stateFile, "s.txt");
  EXPECT_EQ(o.logFile, "l.jsonl");
  EXPECT_DOUBLE_EQ(o.faults.dropRate, 0.5);
  EXPECT_DOUBLE_EQ(o.faults.duplicateRate, 0.25);
  EXPECT_EQ(o.faults.delayMs, 7u);
  // The bare switches and --truncated-tlv=yes all read as true.
  EXPECT_TRUE(o.faults.wrongMac && o.faults.wrongSequence && o.faults.wrongLength &&
              o.faults.truncatedTlv);
  EXPECT_EQ(o.faults.errorStatus, 2);
  EXPECT_EQ(o.seed, 9u);
}

TEST(ModemSimOptions, DefaultsListenOnLoopbackPort64512) {
  const auto line = ParseModemSimArguments({});
  EXPECT_EQ(line.options.address, (platform::DatagramAddress{0x7F000001, 64512}));
  EXPECT_EQ(line.options.identity.model, "DSL-X530N");
  EXPECT_EQ(line.options.identity.password, "tovek");
  // --help alone is enough to set help; no other option has to accompany it.
  EXPECT_TRUE(ParseModemSimArguments({"--help"}).help);
}

TEST(ModemSimOptions, BadValuesNameTheOption) {
  // The first element of each case is the option under test: port 65536 is out of range, "x" is
  // not a number, the host is given by name, the drop rate is above 1 and the error status is 16.
  // The rest are a bad word, an unknown option and --mac with no value.
  const std::vector<std::vector<std::string>> cases = {
      {"--port", "65536"},      {"--port", "x"},
      {"--host", "localhost"},  {"--drop-rate", "2"},
      {"--error-status", "16"}, {"--web-password-readable", "maybe"},
      {"--frobnicate"},         {"--mac"},
  };
  for (const auto& arguments : cases) {
    try {
      ParseModemSimArguments(arguments);
      // Reaching this line means the bad value parsed without an exception.
      ADD_FAILURE() << arguments[0] << ": accepted";
    } catch (const std::invalid_argument& error) {
      // The message must contain the option's own name, so the error points at the flag that needs
      // changing.
      EXPECT_NE(std::string(error.what()).find(arguments[0]), std::string::npos) << error.what();
    }
  }
}

TEST(ModemSimOptions, HelpDocumentsEveryOption) {
  const std::string help = ModemSimHelp();
  // The list includes options the full-vector test never sets, such as --isp-netmask,
  // --isp-gateway and --isp-dns. It also includes the READY word the program prints once it
  // answers.
  for (const char* option : {"--host",
                             "--port",
                             "--mac",
                             "--model",
                             "--modules",
                             "--password",
                             "--web-password-readable",
                             "--line-vpi",
                             "--line-vci",
                             "--isp-protocol",
                             "--isp-encapsulation",
                             "--isp-user",
                             "--isp-password",
                             "--isp-ip",
                             "--isp-netmask",
                             "--isp-gateway",
                             "--isp-dns",
                             "--dsl-polls",
                             "--wan-polls",
                             "--reset-time",
                             "--state",
                             "--log",
                             "--drop-rate",
                             "--duplicate-rate",
                             "--delay",
                             "--wrong-mac",
                             "--wrong-sequence",
                             "--wrong-length",
                             "--truncated-tlv",
                             "--error-status",
                             "--seed",
                             "--help",
                             "READY"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
    const std::string name = option;
    // Only real options are fed back to the parser; READY is not an option, and --help sets help
    // instead of a value.
    if (!name.starts_with("--") || name == "--help") continue;
    // and the parser knows it
    const bool flag = name.starts_with("--wrong") || name == "--truncated-tlv";
    std::vector<std::string> arguments{name};
    // Every valued option accepts "1" except --host, which needs a numeric address, as the
    // bad-values test shows.
    if (!flag) arguments.push_back(name == "--host" ? "127.0.0.1" : "1");
    EXPECT_NO_THROW(ParseModemSimArguments(arguments)) << option;
  }
}
