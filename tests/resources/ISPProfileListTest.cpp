/*
 * Checks how ISPProfileList reads a provider list file and fills the country and provider
 * drop-downs. Each test builds a list with MakeList, whose two label checks decide which protocol
 * and encapsulation names a line may use, then calls Load on a fixture or on a file written by
 * ListFiles. The files hold "@Country" lines, each followed by "name, protocol, encapsulation,
 * VPI, VCI[, MTU]" lines, and a missing number reads back as -1. The later tests feed the loaded
 * list through Find, FillCountries and FillProviders.
 */
#include "resources/ISPProfileList.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "../support/TempFolder.h"
#include "common/KvError.h"
#include "resources/MessageCatalogue.h"
#include "ui/TComboBox.h"

namespace {

const std::string kFixtures = std::string(DSLSETUP_TEST_DATA_DIR) + "/resources/isplist/";

// Compares two strings letter by letter, ignoring case, so "pppoe" matches "PPPoE". The cast to
// unsigned char keeps std::tolower from receiving a negative char.
bool SameLetters(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The label names are moved into the lambda, so the check still holds them after this call
// returns; a label passes if it matches any name, ignoring case.
ISPProfileList::LabelCheck LabelsOf(std::vector<std::string> labels) {
  return [labels = std::move(labels)](const std::string& label) {
    for (const auto& known : labels) {
      if (SameLetters(known, label)) return true;
    }
    return false;
  };
}

// The protocol and encapsulation names a line may use; a label outside these lists makes Load fail
// with the value error.
ISPProfileList MakeList() {
  return ISPProfileList(LabelsOf({"PPPoE", "PPPoA", "Dynamic IP", "Static IP", "Bridge"}),
                        LabelsOf({"LLC", "VC Mux", "Routed LLC", "Routed VC Mux"}));
}

// Writes each content to a file of its own in a private folder.
class ListFiles {
 public:
  // The counter numbers the files list0.txt, list1.txt and so on, so each call gets a fresh file
  // and never overwrites one an earlier case still points at.
  std::string Write(std::string_view content) {
    return folder_.Write("list" + std::to_string(count_++) + ".txt", std::string(content));
  }

 private:
  TempFolder folder_;
  int count_ = 0;
};

struct Expected {
  std::string_view country, name, protocol, encapsulation;
  // -1 stands for a number the line left out or left empty.
  int VPI, VCI, MTU;
};

void ExpectProfile(const ISPProfile& profile, const Expected& expected) {
  EXPECT_EQ(profile.country, expected.country);
  EXPECT_EQ(profile.name, expected.name);
  EXPECT_EQ(profile.protocol, expected.protocol);
  EXPECT_EQ(profile.encapsulation, expected.encapsulation);
  EXPECT_EQ(profile.VPI, expected.VPI);
  EXPECT_EQ(profile.VCI, expected.VCI);
  EXPECT_EQ(profile.MTU, expected.MTU);
}

TEST(ISPProfileListLoad, ProviderLinesGiveTheirFields) {
  ListFiles files;
  struct Case {
    std::string_view line;
    Expected expected;
  };
  // Every line sits under "@C". A trailing comma still leaves the MTU at -1, fields beyond the
  // sixth are ignored, spaces around fields are trimmed, "+8" reads as 8, labels keep their case
  // as written, and both ends of the int range are accepted.
  constexpr std::array kCases{
      Case{"Provider X, PPPoE, LLC, 8, 35", {"C", "Provider X", "PPPoE", "LLC", 8, 35, -1}},
      Case{"Provider X, PPPoE, LLC, 8, 35,", {"C", "Provider X", "PPPoE", "LLC", 8, 35, -1}},
      Case{"Provider X, PPPoE, LLC, 8, 35, 1492", {"C", "Provider X", "PPPoE", "LLC", 8, 35, 1492}},
      Case{"Provider X,,,,", {"C", "Provider X", "", "", -1, -1, -1}},
      Case{"P,pppoe,llc,0,35", {"C", "P", "pppoe", "llc", 0, 35, -1}},
      Case{"  P , Dynamic IP , Routed VC Mux , +8 , 35 , 1500 , extra, more ",
           {"C", "P", "Dynamic IP", "Routed VC Mux", 8, 35, 1500}},
      Case{"P, Bridge, VC Mux, 0, 2147483647, -1",
           {"C", "P", "Bridge", "VC Mux", 0, 2147483647, -1}},
      Case{"P, Bridge, VC Mux, -2147483648, 0", {"C", "P", "Bridge", "VC Mux", -2147483648, 0, -1}},
  };
  for (const auto& [line, expected] : kCases) {
    SCOPED_TRACE(line);
    const std::string file = files.Write("@C\n" + std::string(line) + "\n");
    auto list = MakeList();
    ASSERT_NO_THROW(list.Load(file));
    ASSERT_EQ(list.Count(), 1u);
    ExpectProfile(list.At(0), expected);
  }
}

TEST(ISPProfileListLoad, BadLinesRaiseTheirCatalogueErrorAndKeepEarlierProfiles) {
  ListFiles files;
  struct Case {
    std::string_view line;
    std::string_view message;
    int code;
  };
  constexpr std::string_view kFormat = "Bad format in the isp profile list!";
  constexpr std::string_view kValue = "Bad value in the isp profile list!";
  // Format errors (-5004) cover lines with fewer than five fields and an empty name. Value errors
  // (-5005) cover unknown labels, non-integers, inner spaces, numbers outside int and a lone sign.
  constexpr std::array kCases{
      Case{"Provider X, PPPoE, LLC, 8", kFormat, -5004},
      Case{"Provider X", kFormat, -5004},
      Case{", PPPoE, LLC, 8, 35", kFormat, -5004},
      Case{"Provider X, PPPoX, LLC, 8, 35", kValue, -5005},
      Case{"Provider X, PPPoE, LLX, 8, 35", kValue, -5005},
      Case{"Provider X, PPPoE, LLC, 8.5, 35", kValue, -5005},
      Case{"Provider X, PPPoE, LLC, 8, a", kValue, -5005},
      Case{"Provider X, PPPoE, LLC, 8, 35, 14 92", kValue, -5005},
      Case{"Provider X, PPPoE, LLC, 8, 35, 2147483648", kValue, -5005},
      Case{"Provider X, PPPoE, LLC, -2147483649, 35", kValue, -5005},
      Case{"Provider X, PPPoE, LLC, -, 35", kValue, -5005},
  };
  for (const auto& [line, message, code] : kCases) {
    SCOPED_TRACE(line);
    // The bad line sits between two good ones. Load stops at it, so "Good" stays and "After" is
    // never read, which leaves a count of 1.
    const std::string file = files.Write("@C\nGood, PPPoE, LLC, 8, 35\n" + std::string(line) +
                                         "\nAfter, PPPoE, LLC, 1, 32\n");
    auto list = MakeList();
    try {
      list.Load(file);
      ADD_FAILURE() << "no error";
    } catch (const KvError& error) {
      EXPECT_EQ(error.Message(), message);
      EXPECT_EQ(error.Code(), code);
    }
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(list.At(0).name, "Good");
  }
}

TEST(ISPProfileListLoad, TranslatedMessagesMayNameTheFileAndTheLine) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < ApplicationErrors.BuiltInCount(); ++i) {
    texts.push_back(ApplicationErrors.Text(i));
  }
  // Entries 3 and 5 are the unreadable-file and bad-value messages, given here with the [FILENAME]
  // and [LINENO] placeholders.
  texts[3] = "Liste [FILENAME] illisible";
  texts[5] = "Valeur fausse, ligne [LINENO] de [FILENAME]";
  ApplicationErrors.Replace(texts);
  const auto errorOf = [](const std::string& path) {
    auto list = MakeList();
    try {
      list.Load(path);
    } catch (const KvError& error) {
      return std::make_pair(std::string(error.Message()), error.Code());
    }
    return std::make_pair(std::string("no error"), 0);
  };
  TempFolder folder;
  const std::string bad = folder.Write("bad.txt", "@C\n; comment\n\nP, PPPoE, LLC, 8, x\n");
  EXPECT_EQ(errorOf(bad), std::make_pair("Valeur fausse, ligne 4 de " + bad, -5005));
  const std::string missing = folder.Path("missing.txt");
  EXPECT_EQ(errorOf(missing), std::make_pair("Liste " + missing + " illisible", -5003));
  // The built-in texts are put back so later tests see the English messages again.
  ApplicationErrors.RestoreBuiltIn();
}

TEST(ISPProfileListLoad, MissingFileEmptiesTheListAndRaisesEntry3) {
  auto list = MakeList();
  list.Load(kFixtures + "countries_aba.txt");
  ASSERT_EQ(list.Count(), 3u);
  try {
    list.Load(kFixtures + "no_such_file.txt");
    ADD_FAILURE() << "no error";
  } catch (const KvError& error) {
    EXPECT_STREQ(error.Message(), "Cannot read the file of isp profile list!");
    EXPECT_EQ(error.Code(), -5003);
  }
  // A failed open leaves no profiles, even though the earlier load had given three.
  EXPECT_EQ(list.Count(), 0u);
}

TEST(ISPProfileListLoad, ReloadReplacesEveryProfile) {
  auto list = MakeList();
  list.Load(kFixtures + "countries_aba.txt");
  list.Load(kFixtures + "orphans_and_case.txt");
  ASSERT_EQ(list.Count(), 1u);
  EXPECT_EQ(list.At(0).name, "P1");
}

TEST(ISPProfileListLoad, ProvidersWithoutCountryAreSkippedAndLinesAreTrimmed) {
  auto list = MakeList();
  list.Load(kFixtures + "orphans_and_case.txt");
  ASSERT_EQ(list.Count(), 1u);
  ExpectProfile(list.At(0), {"Spaced Land", "P1", "pppoe", "llc", 8, 35, -1});
}

TEST(ISPProfileListLoad, CommentsOnlyGiveAnEmptyList) {
  auto list = MakeList();
  list.Load(kFixtures + "comments_only.txt");
  EXPECT_EQ(list.Count(), 0u);
}

TEST(ISPProfileListLoad, LongLineIsReadInPiecesOfTheLineBuffer) {
  auto list = MakeList();
  try {
    // The fixture's line is longer than the 1023-character buffer. Its first 1023 characters load
    // as a full provider line, and the rest, read as a line of its own, fails with the format
    // error.
    list.Load(kFixtures + "long_line.txt");
    ADD_FAILURE() << "no error";
  } catch (const KvError& error) {
    EXPECT_EQ(error.Code(), -5004);
  }
  // The first 1023 characters made a complete provider line of their own.
  ASSERT_EQ(list.Count(), 1u);
  ExpectProfile(list.At(0), {"Country A", "Long", "PPPoE", "LLC", 8, 35, 1492});

  // A line of 1023 characters still fits the buffer; one more character spills over.
  ListFiles files;
  const std::string fields = "Long, PPPoE, LLC, 8, 35, 1492, ";
  // The padding brings the line to exactly 1023 characters, which loads whole; the version one
  // character longer throws.
  const std::string fits = fields + std::string(1023 - fields.size(), 'c');
  ASSERT_NO_THROW(list.Load(files.Write("@C\n" + fits + "\n")));
  EXPECT_EQ(list.Count(), 1u);
  EXPECT_THROW(list.Load(files.Write("@C\n" + fits + "c\n")), KvError);
}

TEST(ISPProfileListLoad, FailedFormatStopsAtTheBadLine) {
  auto list = MakeList();
  EXPECT_THROW(list.Load(kFixtures + "bad_format_third.txt"), KvError);
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(list.At(1).name, "Provider Y");
}

TEST(ISPProfileListLoad, LabelsAreCheckedAgainstTheListsAsTheyStandWhenRead) {
  ListFiles files;
  std::vector<std::string> encapsulations{"LLC", "VC Mux"};
  // The encapsulation check reads the vector by reference, so labels are judged at Load time.
  // Adding "Routed LLC" afterwards lets the same file load.
  ISPProfileList list(LabelsOf({"PPPoE"}), [&](const std::string& label) {
    for (const auto& known : encapsulations) {
      if (SameLetters(known, label)) return true;
    }
    return false;
  });
  const std::string file = files.Write("@C\nP, PPPoE, Routed LLC, 8, 35\n");
  EXPECT_THROW(list.Load(file), KvError);
  encapsulations.push_back("Routed LLC");
  ASSERT_NO_THROW(list.Load(file));
  EXPECT_EQ(list.Count(), 1u);
}

TEST(ISPProfileListFind, FirstProfileOfCountryAndNameByteExact) {
  ListFiles files;
  auto list = MakeList();
  // Two "X" providers under A (VPI 1 and 2) and one under B (VPI 3), so a Find result shows which
  // profile it picked.
  const std::string file =
      files.Write("@A\nX, PPPoE, LLC, 1, 1\nX, PPPoE, LLC, 2, 2\n@B\nX, PPPoE, LLC, 3, 3\n");
  list.Load(file);
  // Find returns the first match in file order, so A/X gives VPI 1. Country and name must match
  // exactly, including case, and a miss returns nullptr.
  ASSERT_NE(list.Find("A", "X"), nullptr);
  EXPECT_EQ(list.Find("A", "X")->VPI, 1);
  EXPECT_EQ(list.Find("B", "X")->VPI, 3);
  EXPECT_EQ(list.Find("a", "X"), nullptr);
  EXPECT_EQ(list.Find("A", "x"), nullptr);
  EXPECT_EQ(list.Find("A", "Other"), nullptr);
  EXPECT_EQ(list.Find("Other", "Other"), nullptr);
}

// Two owner-less combo boxes in DropDownList style, standing in for the page's country and
// provider lists.
struct DropDowns {
  DropDowns() {
    countries.SetStyle(TComboBoxStyle::DropDownList);
    providers.SetStyle(TComboBoxStyle::DropDownList);
  }
  TComboBox countries{nullptr};
  TComboBox providers{nullptr};
};

TEST(ISPProfileListFill, RepeatedCountryBlocksStaySeparateAndEachListsAllItsProviders) {
  auto list = MakeList();
  list.Load(kFixtures + "countries_aba.txt");
  DropDowns ui;
  // The stale item checks that filling replaces the items rather than adding to them.
  ui.countries.Items().Assign({"stale"});
  list.FillCountries(ui.countries);
  // Each "@" block gives its own entry, so A appears twice, in file order, followed by the added
  // "Other". The selection starts at 0.
  EXPECT_EQ(ui.countries.Items().Items(), (std::vector<std::string>{"A", "B", "A", "Other"}));
  EXPECT_EQ(ui.countries.ItemIndex(), 0);

  ui.providers.Items().Assign({"stale", "entries"});
  list.FillProviders(ui.countries, ui.providers);
  EXPECT_EQ(ui.providers.Items().Items(), (std::vector<std::string>{"A1", "A2", "Other"}));
  EXPECT_EQ(ui.providers.ItemIndex(), 0);

  // Choosing the second "A" entry lists the same A1 and A2 as the first, so providers are gathered
  // from every block with that country's name.
  ui.countries.SetItemIndex(2);
  list.FillProviders(ui.countries, ui.providers);
  EXPECT_EQ(ui.providers.Items().Items(), (std::vector<std::string>{"A1", "A2", "Other"}));

  ui.countries.SetItemIndex(1);
  list.FillProviders(ui.countries, ui.providers);
  EXPECT_EQ(ui.providers.Items().Items(), (std::vector<std::string>{"B1", "Other"}));

  // Index 3 is the added "Other" entry, which has no providers and offers only "Other".
  ui.countries.SetItemIndex(3);
  list.FillProviders(ui.countries, ui.providers);
  EXPECT_EQ(ui.providers.Items().Items(), (std::vector<std::string>{"Other"}));
}

TEST(ISPProfileListFill, DuplicateProvidersStayAndAnEmptyListOffersOnlyOther) {
  ListFiles files;
  auto list = MakeList();
  const std::string file = files.Write("@C\nX, PPPoE, LLC, 1, 32\nX, PPPoA, VC Mux, 0, 38\n");
  list.Load(file);
  DropDowns ui;
  list.FillCountries(ui.countries);
  EXPECT_EQ(ui.countries.Items().Items(), (std::vector<std::string>{"C", "Other"}));
  list.FillProviders(ui.countries, ui.providers);
  // Two providers with the same name both stay in the list. Find would only ever return the first
  // of them.
  EXPECT_EQ(ui.providers.Items().Items(), (std::vector<std::string>{"X", "X", "Other"}));

  // A file of comments alone leaves both boxes holding just "Other", and "Other" is the text
  // shown.
  list.Load(kFixtures + "comments_only.txt");
  list.FillCountries(ui.countries);
  list.FillProviders(ui.countries, ui.providers);
  EXPECT_EQ(ui.countries.Items().Items(), (std::vector<std::string>{"Other"}));
  EXPECT_EQ(ui.providers.Items().Items(), (std::vector<std::string>{"Other"}));
  EXPECT_EQ(ui.providers.Text(), "Other");
}

TEST(ISPProfileListLoad, ShippedEnglishListLoads) {
  auto list = MakeList();
  ASSERT_NO_THROW(
      list.Load(std::string(DSLSETUP_SOURCE_DIR) + "/data/Language/English/isplist.txt"));
  EXPECT_GT(list.Count(), 10u);
  for (std::size_t i = 0; i < list.Count(); ++i) {
    SCOPED_TRACE(list.At(i).name);
    EXPECT_FALSE(list.At(i).country.empty());
    // Numbers that are given lie within what the manual DSL fields accept.
    const ISPProfile& profile = list.At(i);
    // VPI 0 to 255, VCI 32 to 65535 and MTU 576 to 1500, with -1 allowed for a number the line
    // leaves out.
    EXPECT_TRUE(profile.VPI == -1 || (profile.VPI >= 0 && profile.VPI <= 255));
    EXPECT_TRUE(profile.VCI == -1 || (profile.VCI >= 32 && profile.VCI <= 65535));
    EXPECT_TRUE(profile.MTU == -1 || (profile.MTU >= 576 && profile.MTU <= 1500));
  }
}

}  // namespace
