#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/CommandLine.h"

namespace {

using Arguments = std::vector<std::string>;

TEST(SplitCommandLine, FollowsTheWindowsQuotingRules) {
  struct Case {
    const char* line;
    Arguments expected;
  };
  const std::array cases{
      Case{"", {}},
      Case{" \t ", {}},
      Case{"command.com /C arp -d", {"command.com", "/C", "arp", "-d"}},
      Case{"  command.com\t/C  ipconfig /renew  ", {"command.com", "/C", "ipconfig", "/renew"}},
      // the program name ends at its closing quote and knows no escapes
      Case{R"("C:\Program Files\x.exe" a)", {R"(C:\Program Files\x.exe)", "a"}},
      Case{R"("C:\dir\"rest)", {R"(C:\dir\)", "rest"}},
      Case{R"("unclosed program)", {"unclosed program"}},
      Case{R"(C:\dir\x.exe)", {R"(C:\dir\x.exe)"}},
      // arguments: quotes group blanks and vanish
      Case{R"(p "a b" c)", {"p", "a b", "c"}},
      Case{R"(p a"b c"d)", {"p", "ab cd"}},
      Case{R"(p "")", {"p", ""}},
      Case{R"(p "unclosed arg)", {"p", "unclosed arg"}},
      // backslashes: literal unless they precede a quote
      Case{R"(p a\b\\c)", {"p", R"(a\b\\c)"}},
      Case{R"(p a\"b)", {"p", R"(a"b)"}},
      Case{R"(p a\\"b c")", {"p", R"(a\b c)"}},
      Case{R"(p a\\\"b)", {"p", R"(a\"b)"}},
      Case{R"(p "a\\")", {"p", R"(a\)"}},
      Case{R"(p a\\)", {"p", R"(a\\)"}},
      // a doubled quote inside quotes is one quote and ends the quoting
      Case{R"(p "a""b c")", {"p", R"(a"b)", "c"}},
      // shell characters are plain text
      Case{"p $HOME `id` ;|& 'q'", {"p", "$HOME", "`id`", ";|&", "'q'"}},
      Case{"p a\nb", {"p", "a\nb"}},
  };
  for (const auto& [line, expected] : cases) {
    EXPECT_EQ(platform::SplitCommandLine(line), expected) << line;
  }
}

}  // namespace

namespace {

// What CreateProcess receives must split back into the very arguments it was made of.
TEST(JoinCommandLine, SplitsBackIntoTheSameArguments) {
  const std::vector<std::vector<std::string>> cases{
      {"C:\\Program Files\\x\\DhcpSwitch.exe"},
      {"p", "plain", "two words", "", "tab\there"},
      {"p", "say \"hi\"", "\"", "\"\""},
      {"p", "C:\\dir\\", "C:\\dir\\\\", "\\", "\\\\\""},
      {"p", "a\\\"b", "trailing\\ space\\ "},
      {"netsh", "interface", "ipv4", "set", "address", "name=Local Area Connection", "source=dhcp"},
  };
  for (const auto& arguments : cases) {
    const std::string line = platform::JoinCommandLine(arguments);
    EXPECT_EQ(platform::SplitCommandLine(line), arguments) << line;
  }
  EXPECT_EQ(platform::JoinCommandLine({}), "");
  EXPECT_EQ(platform::JoinCommandLine({"p", "plain"}), "\"p\" plain");
}

}  // namespace
