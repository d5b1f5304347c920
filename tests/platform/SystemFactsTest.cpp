/*
 * Tests the map from locale names to primary language ids, the language table and
 * PosixSystemFacts. PosixSystemFacts takes an environment lookup function, so the language test
 * hands it a map instead of changing the process environment. The real process is checked through
 * the default constructor.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <array>

#include <map>
#include <string>

#include "platform/LanguageIds.h"
#include "platform/posix/PosixSystemFacts.h"

namespace {

using platform::PosixSystemFacts;

TEST(LanguageIds, LocaleNamesMapToWindowsPrimaryIds) {
  struct Case {
    const char* locale;
    std::uint16_t primary;
  };
  // Letter case does not matter here, as SV_se shows, and a codeset or @ suffix leaves the id
  // unchanged. Some names share an id, such as nb, nn and no. C, POSIX, empty, unknown and
  // spelled-out names give 0.
  constexpr std::array cases{
      Case{"de_DE.UTF-8", 7},  Case{"en_US", 9},      Case{"fr", 12},    Case{"pt_BR.UTF-8@x", 22},
      Case{"nb_NO.UTF-8", 20}, Case{"nn_NO", 20},     Case{"no", 20},    Case{"sr_RS@latin", 26},
      Case{"hr_HR", 26},       Case{"fa_IR", 41},     Case{"fo_FO", 56}, Case{"id_ID", 33},
      Case{"in", 33},          Case{"zh_TW.Big5", 4}, Case{"SV_se", 29}, Case{"C", 0},
      Case{"POSIX", 0},        Case{"C.UTF-8", 0},    Case{"", 0},       Case{"xx_YY", 0},
      Case{"english", 0},
  };
  for (const auto& [locale, primary] : cases) {
    EXPECT_EQ(platform::PrimaryLanguageOfLocale(locale), primary) << locale;
  }
}

TEST(LanguageIds, TableCarriesEveryKnownLanguageOnce) {
  std::map<std::string_view, std::uint16_t> byName;
  for (const auto& [name, id] : platform::kPrimaryLanguages) {
    EXPECT_TRUE(byName.emplace(name, id).second) << name;
    EXPECT_LT(id, 0x400) << name;
  }
  EXPECT_EQ(byName.at("Neutral"), 0);
  EXPECT_EQ(byName.at("Vietnamese"), 42);
  EXPECT_EQ(byName.at("Serbian"), byName.at("Croatian"));
}

TEST(PosixSystemFacts, LanguageFollowsThePosixPrecedence) {
  struct Case {
    std::map<std::string, std::string> environment;
    std::uint16_t languageId;
  };
  // LC_ALL wins over LC_MESSAGES, which wins over LANG. A found language gives its primary id with
  // 0x400 set, while C in LC_ALL gives 0 even with LANG set.
  const std::array cases{
      Case{{{"LANG", "de_DE.UTF-8"}}, 7 | 0x400},
      Case{{{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}}, 12 | 0x400},
      Case{{{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "it_IT"}}, 16 | 0x400},
      Case{{{"LANG", "de_DE"}, {"LC_ALL", ""}}, 7 | 0x400},  // empty counts as unset
      Case{{{"LANG", "de_DE"}, {"LC_ALL", "C"}}, 0},
      Case{{{"LANG", "POSIX"}}, 0},
      Case{{}, 0},
  };
  for (const auto& [environment, languageId] : cases) {
    // Absent names give nullptr, as getenv does.
    const PosixSystemFacts facts([&environment](const char* name) -> const char* {
      const auto it = environment.find(name);
      return it == environment.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(facts.DefaultLanguageId(), languageId);
  }
}

TEST(PosixSystemFacts, ReportsTheNewestNtFamilyAndOurProcess) {
  const PosixSystemFacts facts;
  const auto version = facts.VersionWord();
  EXPECT_EQ(version & 0xFF, 6u);
  EXPECT_EQ((version >> 8) & 0xFF, 2u);
  EXPECT_EQ(version & 0x80000000u, 0u);  // not the 9x family
  EXPECT_EQ(facts.ProcessId(), static_cast<std::uint32_t>(::getpid()));
}

}  // namespace
