/*
 * Checks how ReadSetupParameters fills a SetupParameters from a settings file read through the
 * system private-profile reader, and how an optional overrides file then replaces single keys. A
 * key that is missing, not a number or out of range keeps the default, while a string key that is
 * present but empty is taken as empty. The overrides file comes either as the fourth argument or
 * from the DSLSETUP_SETUP_OVERRIDES environment variable. Two helpers are also checked on their
 * own: ParseSettingInteger, which converts the decimal and hexadecimal spellings to a 32-bit
 * value, and FindModules, which looks up a model in an AppliedModules list.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "../support/Environment.h"
#include "../support/TempFolder.h"
#include "app/SetupParameters.h"
#include "platform/SystemPrivateProfile.h"

namespace {

// The directory comes from a macro the build defines, and the file's values were chosen to hit
// each case the tests below name.
const std::string kFixture = DSLSETUP_TEST_DATA_DIR "/app/setup_parameters.ini";

TEST(SetupParameters, MissingFileGivesEveryDefault) {
  platform::SystemPrivateProfile profile;
  SetupParameters parameters;
  // Expecting 1 below shows that a read resets every field to its default, even when the file does
  // not exist.
  parameters.DefaultTimeout = 99;  // left from an earlier language
  ReadSetupParameters(parameters, profile, "/no/such/dslsetup.ini");
  EXPECT_EQ(parameters.AppliedModules, "DSL-X530N:DSL,WAP");
  EXPECT_TRUE(parameters.EnableDiffQIG);
  EXPECT_FALSE(parameters.EnableLocalDHCP);
  EXPECT_EQ(parameters.ProtocolSupport, 0);
  EXPECT_EQ(parameters.DefaultTimeout, 1);
  EXPECT_EQ(parameters.DiscoverTimeout, 5);
  EXPECT_EQ(parameters.ConfigSaveTimeout, 30);
  EXPECT_EQ(parameters.CheckSWLinkStatusInterval, 10);
  EXPECT_EQ(parameters.InternetTestIPAddresses, "");
  EXPECT_EQ(parameters.TechniqueSupportURL, "https://www.example.com/support");
  EXPECT_EQ(parameters.ExitGotoURL, "");
}

TEST(SetupParameters, ReadsTheSectionWithItsNumberForms) {
  platform::SystemPrivateProfile profile;
  SetupParameters parameters;
  // Each expectation marked with a comment is a key whose fixture value is rejected, so the
  // default stays.
  ReadSetupParameters(parameters, profile, kFixture);
  EXPECT_EQ(parameters.AppliedModules, "M1:DSL; M2 : DSL,WAP,VOIP");
  EXPECT_FALSE(parameters.EnableDiffQIG);
  EXPECT_TRUE(parameters.EnableLocalDHCP);
  EXPECT_EQ(parameters.ProtocolSupport, 31);
  EXPECT_EQ(parameters.WPAKeySupport, 12);
  EXPECT_EQ(parameters.DefaultTimeout, 2);
  EXPECT_EQ(parameters.DiscoverTimeout, 5);     // not a number
  EXPECT_EQ(parameters.CheckHWLinkTimeout, 3);  // empty
  EXPECT_EQ(parameters.DSLSetTimeout, -4);
  EXPECT_EQ(parameters.ConfigSaveTimeout, 30);  // out of range
  EXPECT_EQ(parameters.InternetTestIPAddresses, "127.0.0.1;127.0.0.2");
  EXPECT_EQ(parameters.ExitGotoURL, "http://127.0.0.1/done");
  EXPECT_EQ(parameters.TechniqueSupportURL, "");  // present but empty: taken as it stands
  EXPECT_EQ(parameters.ResetWaitTime, 30);
}

TEST(SetupParameters, AnOverridesFileReplacesOnlyTheKeysItHolds) {
  TempFolder folder;
  const std::string overrides = folder.Write("overrides.ini",
                                             "[Setup Parameters]\n"
                                             "InternetTestIPAddresses=127.0.0.1;127.0.0.1:8080\n"
                                             "ResetWaitTime=0x05\n"
                                             "EnableLocalDHCP=0\n"
                                             "DefaultTimeout=soon\n"
                                             "ExitGotoURL=\n"
                                             "[UI Settings]\n"
                                             "DSLSetTimeout=9\n");
  platform::SystemPrivateProfile profile;
  SetupParameters parameters;
  // The settings file is read first, then the overrides. An override wins only if it lies in
  // [Setup Parameters] and converts.
  ReadSetupParameters(parameters, profile, kFixture, overrides);
  EXPECT_EQ(parameters.InternetTestIPAddresses, "127.0.0.1;127.0.0.1:8080");
  // The hexadecimal form converts here, so 5 replaces the 30 read from the settings file.
  EXPECT_EQ(parameters.ResetWaitTime, 5);
  EXPECT_FALSE(parameters.EnableLocalDHCP);
  EXPECT_EQ(parameters.ExitGotoURL, "");  // present but empty: replaces
  // Kept from the settings file: not a number, another section, not in the overrides.
  EXPECT_EQ(parameters.DefaultTimeout, 2);
  EXPECT_EQ(parameters.DSLSetTimeout, -4);
  EXPECT_EQ(parameters.AppliedModules, "M1:DSL; M2 : DSL,WAP,VOIP");
  EXPECT_EQ(parameters.ProtocolSupport, 31);

  // A missing overrides file changes nothing.
  SetupParameters plain;
  // A missing overrides file is not an error, and the result equals reading the settings file
  // alone.
  ReadSetupParameters(plain, profile, kFixture, folder.Path("missing.ini"));
  EXPECT_EQ(plain.InternetTestIPAddresses, "127.0.0.1;127.0.0.2");
  EXPECT_EQ(plain.ResetWaitTime, 30);
}

TEST(SetupParameters, TheEnvironmentNamesTheOverridesFile) {
  TempFolder folder;
  const std::string overrides =
      folder.Write("demo.ini", "[Setup Parameters]\nInternetTestIPAddresses=127.0.0.1\n");
  platform::SystemPrivateProfile profile;
  SetupParameters parameters;
  // The variable is set only around this call and unset before the checks. The second read then
  // shows it is looked up at each call and not kept.
  SetEnvironment("DSLSETUP_SETUP_OVERRIDES", overrides.c_str());
  ReadSetupParameters(parameters, profile, kFixture);
  UnsetEnvironment("DSLSETUP_SETUP_OVERRIDES");
  EXPECT_EQ(parameters.InternetTestIPAddresses, "127.0.0.1");

  ReadSetupParameters(parameters, profile, kFixture);
  EXPECT_EQ(parameters.InternetTestIPAddresses, "127.0.0.1;127.0.0.2");
}

TEST(SetupParameters, IntegerSettingsConvertDecimalAndHexadecimal) {
  struct Case {
    const char* text;
    bool converts;
    std::int32_t value;
  };
  // A value may have one sign, decimal digits, or a 0x, 0X or $ prefix followed by hex digits. Hex
  // up to 32 bits wraps into the signed range, so $FFFFFFFF gives -1, while decimal must fit
  // int32. Spaces, fractions, exponents, doubled signs and a bare prefix all fail.
  constexpr std::array cases{
      Case{"0x1F", true, 31},
      Case{"0X1f", true, 31},
      Case{"$1F", true, 31},
      Case{"42", true, 42},
      Case{"-7", true, -7},
      Case{"+7", true, 7},
      Case{"007", true, 7},
      Case{"2147483647", true, 2147483647},
      Case{"-2147483648", true, INT32_MIN},
      Case{"$FFFFFFFF", true, -1},
      Case{"2147483648", false, 0},
      Case{"$100000000", false, 0},
      Case{"", false, 0},
      Case{"0x", false, 0},
      Case{"$", false, 0},
      Case{"1.5", false, 0},
      Case{" 5", false, 0},
      Case{"5 ", false, 0},
      Case{"--5", false, 0},
      Case{"0x-5", false, 0},
      Case{"1e3", false, 0},
      Case{"0x1G", false, 0},
  };
  for (const auto& [text, converts, value] : cases) {
    // This starts as 12345 so the check can show that a failed conversion leaves the output
    // untouched.
    std::int32_t parsed = 12345;
    EXPECT_EQ(ParseSettingInteger(text, parsed), converts) << '"' << text << '"';
    EXPECT_EQ(parsed, converts ? value : 12345) << '"' << text << '"';
  }
}

TEST(SetupParameters, FindModulesLooksUpTheModelIgnoringCase) {
  struct Case {
    const char* applied;
    const char* model;
    const char* modules;
  };
  // Entries are split at ';', and each entry is split at its first ':'. The model matches
  // regardless of case and of spaces around it, but the modules text is returned with its leading
  // space.
  constexpr std::array cases{
      Case{"M1:DSL;M2:DSL,WAP,VOIP", "M1", "DSL"},
      Case{"M1:DSL;M2:DSL,WAP,VOIP", "m2 ", "DSL,WAP,VOIP"},
      Case{"M1:DSL;M2:DSL,WAP,VOIP", "M3", ""},
      Case{"DSL-X530N:DSL,WAP", "dsl-x530n", "DSL,WAP"},
      Case{"M1", "M1", ""},  // an entry without ':' accepts no model
      Case{" M1 : DSL ;", "M1", " DSL"},
      Case{"M1:;M1:DSL", "M1", ""},  // the first entry decides
      Case{"", "M1", ""},
      Case{"M1:DSL:X", "M1", "DSL:X"},
  };
  for (const auto& [applied, model, modules] : cases) {
    EXPECT_EQ(FindModules(applied, model), modules) << applied << " / " << model;
  }
}

}  // namespace
