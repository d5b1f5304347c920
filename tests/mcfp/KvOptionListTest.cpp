/*
 * Checks KvOptionList, the label-to-value tables behind option-typed variables, and the helpers
 * that load them into combo boxes and radio groups. Lookups by label, value or number return an
 * index or -1, and the text conversions return their input unchanged when nothing matches.
 * Built-in lists are process-wide and are changed in place by RemoveAt, Clear and Append, so both
 * fixtures reset them before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/KvError.h"
#include "mcfp/KvOptionList.h"
#include "mcfp/MCFPTables.h"
#include "ui/Components.h"

namespace {

class OptionListTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSharedOptionLists(); }
  void TearDown() override { ResetSharedOptionLists(); }
};

// Labels of a list in order, for whole-list comparisons.
std::vector<std::string> Labels(const KvOptionList& list) {
  std::vector<std::string> labels;
  for (int i = 0; i < list.Count(); ++i) labels.push_back(list.At(i).label);
  return labels;
}

// Encryption values are not positions: entry 3 holds 4 and entry 5 holds 6. All the built-in lists
// are integer-kind and match labels without regard to case.
TEST_F(OptionListTest, BuiltInListsHoldTheirEntriesInOrder) {
  EXPECT_EQ(Labels(DSLProtocolOptions),
            (std::vector<std::string>{"PPPoE", "PPPoA", "Dynamic IP", "Static IP", "Bridge"}));
  EXPECT_EQ(Labels(EncapsulationOptions),
            (std::vector<std::string>{"LLC", "VC Mux", "Routed LLC", "Routed VC Mux"}));
  EXPECT_EQ(Labels(RadioOptions), (std::vector<std::string>{"Disabled", "Enabled"}));
  EXPECT_EQ(ChannelOptions.Count(), 13);
  EXPECT_EQ(ChannelOptions.At(12).value, 13);
  EXPECT_EQ(ChannelOptions.At(12).label, "13");
  const std::vector<std::string> encryption = {
      "None",         "WEP Key(64 bits)", "WEP Key(128 bits)",
      "WPA-PSK(Hex)", "WPA-PSK(ASCII)",   "WPA2-PSK(ASCII)"};
  EXPECT_EQ(Labels(EncryptionOptions), encryption);
  const std::vector<int> values = {EncryptionOptions.At(0).value, EncryptionOptions.At(3).value,
                                   EncryptionOptions.At(5).value};
  EXPECT_EQ(values, (std::vector<int>{0, 4, 6}));
  for (const KvOptionList* list : {&DSLProtocolOptions, &EncapsulationOptions, &RadioOptions,
                                   &ChannelOptions, &EncryptionOptions}) {
    EXPECT_EQ(list->Kind(), KvOptionKind::integer);
    EXPECT_FALSE(list->CaseSensitive());
  }
}

// LabelToValue matches the whole label without regard to case and returns the text unchanged when
// no label matches, as with a trailing space. ValueToLabel reads the text as a 64-bit integer, so
// $3 reads as hex 3 and a leading space is skipped. 4294967299 stays too large to match any entry,
// and unmatched text comes back as it was.
TEST_F(OptionListTest, TranslatesBetweenLabelsAndValuesBothWays) {
  const std::tuple<const KvOptionList*, std::string, std::string> toValue[] = {
      {&DSLProtocolOptions, "pppoe", "3"},
      {&DSLProtocolOptions, "STATIC IP", "5"},
      {&DSLProtocolOptions, "Bridge", "0"},
      {&DSLProtocolOptions, "ADSL", "ADSL"},
      {&DSLProtocolOptions, "PPPoE ", "PPPoE "},
      {&EncryptionOptions, "WPA2-PSK(ASCII)", "6"},
      {&ChannelOptions, "11", "11"},
      {&RadioOptions, "disabled", "0"},
  };
  for (const auto& [list, text, value] : toValue)
    EXPECT_EQ(list->LabelToValue(text), value) << text;

  const std::tuple<const KvOptionList*, std::string, std::string> toLabel[] = {
      {&DSLProtocolOptions, "5", "Static IP"},
      {&DSLProtocolOptions, "7", "7"},
      {&DSLProtocolOptions, "abc", "abc"},
      {&DSLProtocolOptions, "(NULL)", "(NULL)"},
      {&DSLProtocolOptions, "$3", "PPPoE"},  // the platform's integer conversion reads hex
      {&DSLProtocolOptions, " 4", "PPPoA"},
      {&DSLProtocolOptions, "4294967299", "4294967299"},  // not cut to 32 bits
      {&EncryptionOptions, "4", "WPA-PSK(Hex)"},
      {&EncryptionOptions, "3", "3"},
      {&RadioOptions, "1", "Enabled"},
  };
  for (const auto& [list, text, label] : toLabel)
    EXPECT_EQ(list->ValueToLabel(text), label) << text;
}

// Duplicate labels or values resolve to the first entry, and an empty value matches none. With
// case sensitivity on, only the exact-case "one" matches, at index 2.
TEST_F(OptionListTest, FindsTheFirstMatchingEntry) {
  constexpr _OptionDef kDuplicates[] = {{1, "One"}, {1, "Uno"}, {2, "one"}};
  const KvOptionList list(kDuplicates);
  EXPECT_EQ(list.FindByLabel("ONE"), 0);
  EXPECT_EQ(list.FindByValue("1"), 0);
  EXPECT_EQ(list.FindByValue("2"), 2);
  EXPECT_EQ(list.FindByValue(""), -1);

  const KvOptionList sensitive(kDuplicates, KvOptionKind::integer, true);
  EXPECT_EQ(sensitive.FindByLabel("one"), 2);
  EXPECT_EQ(sensitive.FindByLabel("ONE"), -1);
}

// Matching compares every character, spaces included, and treats upper and lower Latin-1 letters
// as equal. An empty label matches empty text. Lookups stay correct after RemoveAt shifts the
// entries, after Clear and after Append refills the list.
TEST_F(OptionListTest, LabelsMatchOnEveryCharacterWithLatin1CaseFolded) {
  constexpr _OptionDef kLabels[] = {{1, "Mode A"},
                                    {2, "Mxde A"},
                                    {3,
                                     "\xC9"
                                     "b\xE8"
                                     "ne"},
                                    {4, ""},
                                    {5, "x"}};
  KvOptionList list(kLabels);
  const std::pair<std::string, int> found[] = {{"MODE a", 0},
                                               {"mxde a", 1},
                                               {"Mode  A", -1},
                                               {"\xE9"
                                                "B\xC8"
                                                "NE",
                                                2},
                                               {"\xE9"
                                                "bene",
                                                -1},
                                               {"", 3},
                                               {"X", 4},
                                               {"y", -1}};
  for (const auto& [text, index] : found) EXPECT_EQ(list.FindByLabel(text), index) << text;

  // Lookups follow the entries through removals and refills.
  list.RemoveAt(0);
  EXPECT_EQ(list.FindByLabel("Mxde A"), 0);
  EXPECT_EQ(list.FindByNumber(2), 0);
  EXPECT_EQ(list.FindByNumber(1), -1);
  list.Clear();
  EXPECT_EQ(list.FindByLabel(""), -1);
  EXPECT_EQ(list.FindByNumber(4), -1);
  list.Append(kLabels);
  EXPECT_EQ(list.FindByLabel("mode a"), 0);
  EXPECT_EQ(list.FindByNumber(5), 4);
}

// Removing Bridge (value 0) leaves value 0 unmatched everywhere the shared list is used. RemoveAt
// with an index at or past the end, or a negative one, does nothing.
TEST_F(OptionListTest, RemovingAnEntryIsSeenByEveryUser) {
  DSLProtocolOptions.RemoveAt(4);
  EXPECT_EQ(DSLProtocolOptions.FindByLabel("Bridge"), -1);
  EXPECT_EQ(DSLProtocolOptions.ValueToLabel("0"), "0");
  EXPECT_EQ(KvMCFPVarList(DSLConnectionTableEx).At(4).options->Count(), 4);
  for (const int index : {4, -1, 100}) {
    DSLProtocolOptions.RemoveAt(index);
    EXPECT_EQ(DSLProtocolOptions.Count(), 4) << index;
  }
  DSLProtocolOptions.RemoveAt(0);
  EXPECT_EQ(Labels(DSLProtocolOptions),
            (std::vector<std::string>{"PPPoA", "Dynamic IP", "Static IP"}));
}

// Clear then Append loads the two-entry short table. Appending the full table after it keeps the
// earlier entries, giving six.
TEST_F(OptionListTest, ClearAndAppendRefillTheEncapsulationOptions) {
  EncapsulationOptions.Clear();
  EncapsulationOptions.Append(ShortEncapsulationTable);
  EXPECT_EQ(Labels(EncapsulationOptions), (std::vector<std::string>{"LLC", "VC Mux"}));
  EXPECT_EQ(EncapsulationOptions.LabelToValue("Routed LLC"), "Routed LLC");
  EncapsulationOptions.Append(EncapsulationTable);
  EXPECT_EQ(EncapsulationOptions.Count(), 6);
  EXPECT_EQ(EncapsulationOptions.At(5).label, "Routed VC Mux");
}

// Text-kind lists compare value texts, by default without regard to case; with case sensitivity
// on, B no longer matches b.
TEST_F(OptionListTest, TextListsCompareValueTexts) {
  constexpr _OptionDef kModes[] = {{"b", "802.11b"}, {"g", "802.11g"}};
  const KvOptionList list(kModes, KvOptionKind::text);
  EXPECT_EQ(list.LabelToValue("802.11G"), "g");
  EXPECT_EQ(list.ValueToLabel("B"), "802.11b");
  EXPECT_EQ(list.ValueToLabel("(NULL)"), "(NULL)");
  EXPECT_EQ(list.ValueToLabel("bg"), "bg");
  const KvOptionList sensitive(kModes, KvOptionKind::text, true);
  EXPECT_EQ(sensitive.ValueToLabel("B"), "B");
}

// Prefix-kind lists swap a matching leading label part for the value part and back, keeping the
// rest. Text shorter than the prefix, or with the prefix not at the start, is returned unchanged.
TEST_F(OptionListTest, PrefixListsReplaceTheLeadingPart) {
  constexpr _OptionDef kPrefixes[] = {{"v-", "long-"}, {"w-", "wide-"}};
  const KvOptionList list(kPrefixes, KvOptionKind::prefix);
  const std::pair<std::string, std::string> toValue[] = {
      {"long-abc", "v-abc"}, {"LONG-abc", "v-abc"}, {"long-", "v-"},
      {"lon", "lon"},        {"wide-", "w-"},       {"xlong-a", "xlong-a"}};
  for (const auto& [text, value] : toValue) EXPECT_EQ(list.LabelToValue(text), value) << text;
  EXPECT_EQ(list.ValueToLabel("v-abc"), "long-abc");
  EXPECT_EQ(list.ValueToLabel("V-abc"), "long-abc");
  EXPECT_EQ(list.ValueToLabel("v"), "v");

  const KvOptionList sensitive(kPrefixes, KvOptionKind::prefix, true);
  EXPECT_EQ(sensitive.LabelToValue("LONG-abc"), "LONG-abc");
  // ValueText of a prefix entry is its value part.
  EXPECT_EQ(sensitive.At(1).ValueText(), "w-");
}

// RadioOptions has two entries, so 2 is out of range and raises -15.
TEST_F(OptionListTest, AtOutsideTheListRaisesTheRangeError) {
  try {
    (void)RadioOptions.At(2);
    ADD_FAILURE();
  } catch (const KvError& e) {
    EXPECT_EQ(e.Code(), -15);
  }
}

}  // namespace

namespace {

// Members are initialized in declaration order, so root_ exists before the controls created under
// it by name.
class OptionControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSharedOptionLists(); }
  void TearDown() override { ResetSharedOptionLists(); }

  TComponent root_{nullptr};
  TComboBox& combo_ = Create<TComboBox>(root_, "CB_DSLProtocol");
  TRadioGroup& radio_ = Create<TRadioGroup>(root_, "RG_Radio");
};

// Filling replaces any old items with the current labels and clears the selection to -1. It
// reflects removals made since the last fill.
TEST_F(OptionControlsTest, FillingReplacesTheItemsByTheLabels) {
  combo_.Items().Assign({"old", "items", "here"});
  combo_.SetItemIndex(1);
  DSLProtocolOptions.FillComboBox(combo_);
  EXPECT_EQ(combo_.Items().Items(), Labels(DSLProtocolOptions));
  EXPECT_EQ(combo_.ItemIndex(), -1);

  DSLProtocolOptions.RemoveAt(4);
  DSLProtocolOptions.FillComboBox(combo_);
  EXPECT_EQ(combo_.Items().IndexOf("Bridge"), -1);
  EXPECT_EQ(combo_.Items().Count(), 4);

  RadioOptions.FillRadioGroup(radio_);
  EXPECT_EQ(radio_.Items().Items(), (std::vector<std::string>{"Disabled", "Enabled"}));
}

// Each case resets the selection to 2 first, so -1 shows that the text matched neither a label nor
// a value and the selection was cleared.
TEST_F(OptionControlsTest, SelectingTakesTheLabelFirstThenTheValue) {
  DSLProtocolOptions.FillComboBox(combo_);
  const std::pair<std::string, int> cases[] = {
      {"Static IP", 3}, {"pppoa", 1}, {"4", 1},  // no label "4": the value 4 is PPPoA
      {"0", 4},         {"9", -1},    {"ADSL", -1}, {"(NULL)", -1}};
  for (const auto& [text, index] : cases) {
    combo_.SetItemIndex(2);
    DSLProtocolOptions.SelectInComboBox(combo_, text);
    EXPECT_EQ(combo_.ItemIndex(), index) << text;
  }

  // A channel label and value read alike; the label decides.
  TComboBox& channel = Create<TComboBox>(root_, "CB_Channel");
  ChannelOptions.FillComboBox(channel);
  ChannelOptions.SelectInComboBox(channel, "11");
  EXPECT_EQ(channel.Text(), "11");

  // Radio groups follow the same order: value 1 selects Enabled, a label in any case selects
  // Disabled, and unknown text clears the selection.
  RadioOptions.FillRadioGroup(radio_);
  RadioOptions.SelectInRadioGroup(radio_, "1");
  EXPECT_EQ(radio_.ItemIndex(), 1);
  RadioOptions.SelectInRadioGroup(radio_, "disabled");
  EXPECT_EQ(radio_.ItemIndex(), 0);
  RadioOptions.SelectInRadioGroup(radio_, "on");
  EXPECT_EQ(radio_.ItemIndex(), -1);
}

}  // namespace
