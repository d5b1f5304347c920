/*
 * Checks that the English files shipped in the source tree's data/Language/English folder repeat
 * what the program has built in. Each message catalogue must match entry for entry, and the setup
 * parameters must match field by field, apart from two fields that must differ from the defaults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SetupParameters.h"
#include "platform/SystemPrivateProfile.h"
#include "resources/MessageCatalogue.h"

namespace {

const std::string kEnglish = std::string(DSLSETUP_SOURCE_DIR) + "/data/Language/English/";

// The shipped English files say exactly what the program says without them, entry for entry.
TEST(ShippedProgramFolderTest, EnglishCataloguesRepeatTheBuiltInTexts) {
  const std::pair<MessageCatalogue*, const char*> catalogues[] = {
      {&CommonErrors, "common.err"},
      {&MCFPErrors, "mcfp.err"},
      {&MCFPMessages, "mcfp.msg"},
      {&ApplicationErrors, "application.err"},
      {&ApplicationMessages, "application.msg"},
  };
  for (const auto& [catalogue, file] : catalogues) {
    // The catalogues are shared objects, so each one is reset before its built-in texts are read
    // and again afterwards. Without the second reset, the loaded file would stay in place for
    // later tests.
    catalogue->RestoreBuiltIn();
    std::vector<std::string> builtIn;
    for (std::size_t n = 0; n < catalogue->BuiltInCount(); ++n) {
      builtIn.push_back(catalogue->Text(n));
    }
    LoadCatalogue(*catalogue, kEnglish + file);
    // Equal counts show that the file neither drops entries nor adds them.
    EXPECT_EQ(catalogue->Count(), builtIn.size()) << file;
    for (std::size_t n = 0; n < builtIn.size(); ++n) {
      EXPECT_EQ(catalogue->Text(n), builtIn[n]) << file << " entry " << n;
    }
    catalogue->RestoreBuiltIn();
  }
}

TEST(ShippedProgramFolderTest, EnglishSetupParametersAreTheDefaults) {
  platform::SystemPrivateProfile profile;
  SetupParameters shipped;
  ReadSetupParameters(shipped, profile, kEnglish + "dslsetup.ini");

  const SetupParameters defaults;
  EXPECT_EQ(shipped.AppliedModules, defaults.AppliedModules);
  EXPECT_EQ(shipped.TechniqueSupportURL, defaults.TechniqueSupportURL);
  EXPECT_EQ(shipped.DiscoverTimeout, defaults.DiscoverTimeout);
  EXPECT_EQ(shipped.ConfigSaveTimeout, defaults.ConfigSaveTimeout);
  EXPECT_EQ(shipped.EnableDiffQIG, defaults.EnableDiffQIG);
  EXPECT_EQ(shipped.CheckSWLinkStatusInterval, defaults.CheckSWLinkStatusInterval);
  // Unlike the defaults, the product tests the Internet and offers WPA keys.
  EXPECT_FALSE(shipped.InternetTestIPAddresses.empty());
  EXPECT_NE(shipped.WPAKeySupport, defaults.WPAKeySupport);
}

}  // namespace
