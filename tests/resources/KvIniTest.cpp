/*
 * Exercises KvIni, which reads and writes keys of an ini file through a
 * platform::SystemPrivateProfile, against real files made in a TempFolder. Reading is checked for
 * trimming, quote removal, case-insensitive keys, the length cut and the fallback to the default.
 * Writing is checked for round trips and for the KvError it raises when the file cannot be
 * written.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "../support/TempFolder.h"
#include "platform/SystemPrivateProfile.h"
#include "resources/KvIni.h"
#include "resources/MessageCatalogue.h"

namespace {

TEST(KvIni, ReadStringTrimsValuesAndFallsBackToTheDefault) {
  TempFolder folder;
  platform::SystemPrivateProfile profile;
  // 5000 characters is longer than the read limit, so the LB_Long case shows the value cut to 4095
  // characters.
  const std::string longValue(5000, 'v');
  const KvIni ini(profile, folder.Write("dslsetup.ini",
                                        "[UI Settings]\n"
                                        "LB_Title.Caption= Welcome \n"
                                        "LB_Ctrl.Caption=\x01x\x02\n"
                                        "LB_Quoted.Caption=\" padded \"\n"
                                        "LB_Empty.Caption=\n"
                                        "LB_Long.Caption=" +
                                            longValue + "\n"));
  struct Case {
    const char* key;
    const char* defaultValue;
    std::string expected;
  };
  // Quotes around a value are dropped and the text inside is trimmed again, so a quoted ' padded '
  // reads as 'padded'. An empty value yields the default exactly as given, untrimmed.
  const std::array cases{
      Case{"LB_Title.Caption", "d", "Welcome"},
      Case{"lb_ctrl.caption", "d", "x"},  // control characters trimmed too
      Case{"LB_Quoted.Caption", "d", "padded"},
      Case{"LB_Empty.Caption", " keep ", " keep "},  // empty counts as absent
      Case{"LB_Missing.Caption", " keep ", " keep "},
      Case{"LB_Long.Caption", "d", std::string(4095, 'v')},
  };
  for (const auto& [key, defaultValue, expected] : cases) {
    EXPECT_EQ(ini.ReadString("UI Settings", key, defaultValue), expected) << key;
  }
  // A file that does not exist reads like an absent key.
  const KvIni missing(profile, folder.Path("missing.ini"));
  EXPECT_EQ(missing.ReadString("UI Settings", "LB_Title.Caption", "d"), "d");
}

TEST(KvIni, WriteStringRaisesEntry20WithThePath) {
  TempFolder folder;
  platform::SystemPrivateProfile profile;
  KvIni ini(profile, folder.Path("dslsetup.ini"));
  ini.WriteString("UI Settings", "FM_Main.Left", "10");
  EXPECT_EQ(ini.ReadString("UI Settings", "FM_Main.Left", ""), "10");

  const std::string writeProtected = folder.Write("protected.ini", "[UI Settings]\nX=1\n");
  using std::filesystem::perms;
  // Read-only permissions make the write fail on a file that exists, the second way a write can
  // fail besides a missing directory.
  std::filesystem::permissions(writeProtected,
                               perms::owner_read | perms::group_read | perms::others_read);
  // In both cases the message is CommonErrors entry 20 with [FILENAME] replaced by the path, and
  // the code is that entry number negated.
  for (const std::string& unwritable : {folder.Path("no/such/dslsetup.ini"), writeProtected}) {
    KvIni broken(profile, unwritable);
    try {
      broken.WriteString("UI Settings", "FM_Main.Left", "10");
      ADD_FAILURE() << "no error for " << unwritable;
    } catch (const KvError& error) {
      EXPECT_EQ(error.Message(), "Fail to write value in ini file(" + unwritable + ")!");
      EXPECT_EQ(error.Code(), -20);
    }
  }
  // The failed write leaves the protected file exactly as it was.
  EXPECT_EQ(TempFolder::Read(writeProtected), "[UI Settings]\nX=1\n");
}

}  // namespace
