/*
 * Tests KvMCFPRequest2Edits, which binds MCFP variables to form controls. The bind calls record a
 * binding per variable, with a format, a byte offset or an option list as each needs.
 * ApplyToControls writes every variable's value into its controls, and CollectFromControls reads
 * the controls back into the values, going through the value's byte image. Collection empties
 * variables that have no binding and never writes group members. In each failing case shown, the
 * values stay as they were and a KvError carries a code and message. The fixture builds an event
 * loop, recording dialogs, an application, a form and the binder, and resets the shared option
 * lists around every test.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/KvError.h"
#include "mcfp/EditRows.h"
#include "mcfp/KvMCFPRequest2Edits.h"
#include "mcfp/MCFPCodec.h"
#include "mcfp/MCFPTables.h"
#include "platform/fake/RecordingDialogs.h"
#include "platform/fake/VirtualEventLoop.h"
#include "ui/TApplication.h"
#include "ui/TCheckBox.h"
#include "ui/TComboBox.h"
#include "ui/TEdit.h"
#include "ui/TForm.h"
#include "ui/TImage.h"
#include "ui/TLabel.h"
#include "ui/TPanel.h"

namespace {

// Format for one octet, joined four times with dots to describe a dotted address for panel
// bindings.
const std::string kOctet = "%u{w36n0x255l3ae.}";
const std::string kAddress = kOctet + "." + kOctet + "." + kOctet + "." + kOctet;

// Variables of the types that have rows of edit boxes, plus a few plain ones.
const _MCFPVarDef kMixedTable[] = {
    {1, "Uptime", MCFPValueType::timeticks, MCFPAccess::readwrite, nullptr, nullptr},
    {2, "Clock", MCFPValueType::datetime, MCFPAccess::readwrite, nullptr, nullptr},
    {3, "MAC", MCFPValueType::macaddress, MCFPAccess::readwrite, nullptr, nullptr},
    {4, "Key", MCFPValueType::octetstr, MCFPAccess::readwrite, nullptr, nullptr},
    {5, "Flag", MCFPValueType::bool8, MCFPAccess::readwrite, nullptr, nullptr},
    {6, "Count", MCFPValueType::uint32, MCFPAccess::readwrite, nullptr, nullptr},
    {7, "Radio", MCFPValueType::uint8, MCFPAccess::readwrite, &RadioOptions, nullptr},
    {8, "Name", MCFPValueType::displaystr, MCFPAccess::readwrite, nullptr, nullptr},
};
// Indexes into kMixedTable in the order of its rows, so Value(kMac) is the MAC variable.
enum Mixed { kUptime, kClock, kMac, kKey, kFlag, kCount, kRadio, kName };

class BinderTest : public ::testing::Test {
 protected:
  BinderTest() { ResetSharedOptionLists(); }
  ~BinderTest() override { ResetSharedOptionLists(); }

  template <class T>
  T& New() {
    // Creates a control with the form as constructor argument and as parent, so it shows up among
    // the form's controls.
    auto* control = new T(&form);
    control->SetParent(&form);
    return *control;
  }
  std::vector<TEdit*> Edits(int count) {
    std::vector<TEdit*> edits;
    for (int i = 0; i < count; ++i) edits.push_back(&New<TEdit>());
    return edits;
  }
  static std::vector<std::string> Texts(const std::vector<TEdit*>& edits) {
    std::vector<std::string> texts;
    for (const TEdit* edit : edits) texts.push_back(edit->Text());
    return texts;
  }
  static void SetTexts(const std::vector<TEdit*>& edits, const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < edits.size(); ++i) edits[i]->SetText(texts[i]);
  }
  static std::vector<TControl*> Row(const std::vector<TEdit*>& edits) {
    return {edits.begin(), edits.end()};
  }
  // Returns a reference into the binder's variable list, so tests can set values before
  // ApplyToControls and read them after CollectFromControls.
  std::string& Value(int index) { return binder.Variables().At(index).value; }

  // Members are built in declaration order: the application needs the loop and dialogs, the form
  // needs the application, and the binder needs the form.
  platform::VirtualEventLoop loop;
  platform::RecordingDialogs dialogs;
  TApplication app{loop, &dialogs};
  TForm& form = *new TForm(&app);
  KvMCFPRequest2Edits binder{&form};
};

TEST_F(BinderTest, AddressPanelShowsAndCollectsFourBoxes) {
  binder.Variables().Append(StaticIPTable);
  std::array<TPanel*, 4> panels{};
  for (std::size_t i = 0; i < 4; ++i) {
    panels[i] = &New<TPanel>();
    // Each panel is bound to one address variable of the static IP table and receives four boxes
    // for the four octets.
    binder.BindPanel(static_cast<int>(i), 0, kAddress, *panels[i]);
  }
  ASSERT_EQ(binder.Bindings().size(), 4u);
  const _ControlBinding& wan = binder.Bindings()[0];
  ASSERT_EQ(wan.controlCount, 4);
  std::vector<TEdit*> boxes;
  for (TControl* control : wan.controls) boxes.push_back(control->As<TEdit>());

  Value(0) = "192.168.1.254";
  Value(1) = "255.255.255.0";
  binder.ApplyToControls();
  EXPECT_EQ(Texts(boxes), (std::vector<std::string>{"192", "168", "1", "254"}));

  // The empty third box collects as 0, giving 10.0.0.1. The second variable, shown on its own
  // panel, comes back unchanged.
  SetTexts(boxes, {"10", "0", "", "1"});
  binder.CollectFromControls();
  EXPECT_EQ(Value(0), "10.0.0.1");
  EXPECT_EQ(Value(1), "255.255.255.0");
}

TEST_F(BinderTest, ComboBoxShowsTheOptionAndCollectsItsLabel) {
  binder.Variables().Append(DSLConnectionTable);
  auto& protocol = New<TComboBox>();
  // Binding fills the combo box with the variable's option labels, in option order, and makes it a
  // drop-down list.
  binder.BindComboBox(2, 0, protocol);
  EXPECT_EQ(protocol.Style(), TComboBoxStyle::DropDownList);
  EXPECT_EQ(protocol.Items().Items(),
            (std::vector<std::string>{"PPPoE", "PPPoA", "Dynamic IP", "Static IP", "Bridge"}));

  // A get leaves the label; a raw number that is an option value selects the same item.
  for (const char* value : {"PPPoA", "4"}) {
    Value(2) = value;
    protocol.SetItemIndex(-1);
    binder.ApplyToControls();
    EXPECT_EQ(protocol.Text(), "PPPoA") << value;
  }

  // Selecting item 4 collects the label Bridge, not its number.
  protocol.UserSelect(4);
  binder.CollectFromControls();
  EXPECT_EQ(Value(2), "Bridge");
  // Collecting emptied the unbound variables, so they are given 1 before the set is encoded.
  for (const int unbound : {0, 1, 3, 4}) Value(unbound) = "1";
  std::vector<std::uint8_t> payload;
  ASSERT_GT(EncodePayload(binder.Variables(), MCFPCommand::set, payload), 0);
  // Id 52 is 0x34, the protocol TLV, so the collected label Bridge must be encoded as option value
  // 00.
  const std::vector<std::uint8_t> protocolTlv{52, 0x00, 0x04, 0x00};
  EXPECT_NE(std::search(payload.begin(), payload.end(), protocolTlv.begin(), protocolTlv.end()),
            payload.end());
}

TEST_F(BinderTest, NumberEntriesAreNormalisedThroughTheByteImage) {
  binder.Variables().Append(DSLConnectionTable);
  auto& mtu = New<TEdit>();
  binder.BindEdits(4, 0, "%u{n0x65535l5}", {&mtu});
  Value(4) = "1500";
  binder.ApplyToControls();
  EXPECT_EQ(mtu.Text(), "1500");

  const struct {
    const char* entry;
    const char* stored;
  } cases[] = {{"abc", "0"}, {" 1492x", "1492"}, {"", "0"}, {"4294967296", "0"}};
  for (const auto& c : cases) {
    mtu.SetText(c.entry);
    binder.CollectFromControls();
    EXPECT_EQ(Value(4), c.stored) << c.entry;
  }
}

TEST_F(BinderTest, CollectingEmptiesUnboundVariables) {
  binder.Variables().Append(DSLConnectionTable);
  auto& vpi = New<TEdit>();
  binder.BindEdits(0, 0, "%u{n0x255l3}", {&vpi});
  // Every variable is set to 8, but only index 0 has a box, so the other four are emptied by the
  // collection.
  for (int i = 0; i < 5; ++i) Value(i) = "8";
  vpi.SetText("0");
  binder.CollectFromControls();
  EXPECT_EQ(Value(0), "0");
  for (int i = 1; i < 5; ++i) EXPECT_EQ(Value(i), "") << i;
}

TEST_F(BinderTest, OneBoxForTwoTextVariablesAndNoOldTail) {
  binder.Variables().Append(WirelessSecurityTable);
  auto& key = New<TEdit>();
  // Two bindings share one box. On apply the later one is written last, and on collect both
  // variables read the same text.
  binder.BindEdits(3, 0, "%s{c}", {&key});
  binder.BindEdits(4, 0, "%s{c}", {&key});
  Value(3) = "0123456789";
  Value(4) = "old passphrase";
  binder.ApplyToControls();
  EXPECT_EQ(key.Text(), "old passphrase");  // the later binding shows last

  // Each collected value replaces the old one whole, so no tail of the longer old passphrase
  // remains.
  key.SetText("abc");
  binder.CollectFromControls();
  EXPECT_EQ(Value(3), "abc");
  EXPECT_EQ(Value(4), "abc");
}

TEST_F(BinderTest, BindEditsTakesOneBoxPerConversion) {
  binder.Variables().Append(PPPoEUserTable);
  const std::vector<TEdit*> edits = Edits(2);
  const struct {
    const char* format;
    int taken;
  } cases[] = {{"%u{n0x255l3}", 1}, {"%s{l64}", 1}, {"no conversion", 0}, {"%s%s", 2}};
  for (const auto& c : cases) {
    const std::size_t before = binder.Bindings().size();
    binder.BindEdits(0, 0, c.format, edits);
    if (c.taken == 0) {
      EXPECT_EQ(binder.Bindings().size(), before) << c.format;
      continue;
    }
    ASSERT_EQ(binder.Bindings().size(), before + 1) << c.format;
    EXPECT_EQ(binder.Bindings().back().controlCount, c.taken) << c.format;
  }
  // BindEdits also records a constraint per box in the binder's constraints, and the first box's
  // record has the string type.
  EXPECT_EQ(binder.Constraints().FindRecord(edits[0])->type, 's');
}

TEST_F(BinderTest, ComboBoxWithoutOptionListIsRefusedAtBindingTime) {
  binder.Variables().Append(DSLConnectionTable);
  auto& combo = New<TComboBox>();
  try {
    // Variable 0 of the connection table has no option list, so the combo box is refused with
    // -1020 and no binding is kept.
    binder.BindComboBox(0, 0, combo);
    FAIL() << "bound";
  } catch (const KvError& error) {
    EXPECT_EQ(error.Code(), -1020);
    EXPECT_STREQ(error.Message(), "No reference option list for ComboBox or RadioGroup control!");
  }
  EXPECT_TRUE(binder.Bindings().empty());
  // A slice is shown through its own list only.
  EXPECT_THROW(binder.Bind(2, 0, 0, MCFPValueType::uint16, nullptr, combo), KvError);
  // When the call supplies the radio list, a variable without a list of its own can be bound, and
  // the combo receives that list's two labels.
  binder.Bind(0, 0, 3, MCFPValueType::uint8, &RadioOptions, combo);
  EXPECT_EQ(combo.Items().Count(), 2);
}

TEST_F(BinderTest, RowsOfEditBoxesShowAndCollectEachType) {
  binder.Variables().Append(kMixedTable);
  // Box counts match each type: five for time ticks, seven for date and time, six for the MAC and
  // four for the octet string, which is one more than the three bytes it is given.
  const std::vector<TEdit*> ticks = Edits(5), clock = Edits(7), mac = Edits(6), key = Edits(4);
  binder.BindControls(kUptime, 0, 0, MCFPValueType::timeticks, nullptr, Row(ticks));
  binder.BindControls(kClock, 0, 0, MCFPValueType::datetime, nullptr, Row(clock));
  binder.BindControls(kMac, 0, 0, MCFPValueType::macaddress, nullptr, Row(mac));
  binder.BindControls(kKey, 0, 0, MCFPValueType::octetstr, nullptr, Row(key));

  Value(kUptime) = "2 days, 3:04:05.06";
  Value(kClock) = "2026/12/12 04:30:15 pm";
  Value(kMac) = "0011223344AB";
  Value(kKey) = "A1B2C3";
  binder.ApplyToControls();
  // Time ticks split into days, hours, minutes, seconds and hundredths. The 4:30 pm clock shows
  // hour 16 and a zero millisecond box. The MAC and key split into two-digit hex bytes, and the
  // key's unused fourth box is left empty.
  EXPECT_EQ(Texts(ticks), (std::vector<std::string>{"2", "3", "4", "5", "6"}));
  EXPECT_EQ(Texts(clock), (std::vector<std::string>{"2026", "12", "12", "16", "30", "15", "0"}));
  EXPECT_EQ(Texts(mac), (std::vector<std::string>{"00", "11", "22", "33", "44", "AB"}));
  EXPECT_EQ(Texts(key), (std::vector<std::string>{"A1", "B2", "C3", ""}));

  // Collecting rebuilds each text. The ticks are one day plus one second and five hundredths, and
  // the clock's 600 milliseconds do not appear in its text. The hex boxes are padded to two
  // digits, with empty boxes as 00.
  SetTexts(ticks, {"1", "0", "0", "1", "5"});
  SetTexts(clock, {"2027", "1", "2", "3", "4", "5", "600"});
  SetTexts(mac, {"0", "1", "", "a", "FF", "7"});
  SetTexts(key, {"1", "", "23", "4"});
  binder.CollectFromControls();
  EXPECT_EQ(Value(kUptime), "1 day 0:00:01.05");
  EXPECT_EQ(Value(kClock), "2027/01/02 03:04:05 am");
  EXPECT_EQ(Value(kMac), "0001000AFF07");
  EXPECT_EQ(Value(kKey), "01002304");
}

TEST_F(BinderTest, RowShorterThanItsTypeNeedsIsRefused) {
  binder.Variables().Append(kMixedTable);
  const std::vector<TEdit*> four = Edits(4);
  // Four boxes are too few for a six-byte MAC, so both apply and collect throw -1023.
  binder.BindControls(kMac, 0, 0, MCFPValueType::macaddress, nullptr, Row(four));
  Value(kMac) = "001122334455";
  for (const bool show : {true, false}) {
    try {
      show ? binder.ApplyToControls() : binder.CollectFromControls();
      FAIL() << "accepted";
    } catch (const KvError& error) {
      EXPECT_EQ(error.Code(), -1023);
      EXPECT_STREQ(error.Message(),
                   "Count of the edits is not enough to put the MCFP variable's partial value on "
                   "them!");
    }
    EXPECT_EQ(Value(kMac), "001122334455");  // a failed collection keeps every value
  }
}

TEST_F(BinderTest, SlicesShowAndCollectTheirBytes) {
  binder.Variables().Append(kMixedTable);
  auto& low = New<TEdit>();
  auto& high = New<TEdit>();
  // Two uint16 slices of the 32-bit count, at byte offsets 0 and 2. Since 65539 is 0x00010003, the
  // low slice shows 3 and the high slice shows 1.
  binder.Bind(kCount, 0, 0, MCFPValueType::uint16, nullptr, low);
  binder.Bind(kCount, 0, 2, MCFPValueType::uint16, nullptr, high);
  Value(kCount) = "65539";  // 0x00010003
  binder.ApplyToControls();
  EXPECT_EQ(low.Text(), "3");
  EXPECT_EQ(high.Text(), "1");
  // A high slice of 2 makes 0x00020003, that is 131075.
  high.SetText("2");
  binder.CollectFromControls();
  EXPECT_EQ(Value(kCount), "131075");

  auto& beyond = New<TEdit>();
  // A uint16 slice at offset 3 would need bytes 3 and 4 of a four-byte value, so apply throws
  // -1019.
  binder.Bind(kCount, 0, 3, MCFPValueType::uint16, nullptr, beyond);
  try {
    binder.ApplyToControls();
    FAIL() << "shown";
  } catch (const KvError& error) {
    EXPECT_EQ(error.Code(), -1019);
  }
}

TEST_F(BinderTest, AddressTooShortForItsTypeIsRefusedAndNothingChanges) {
  binder.Variables().Append(StaticIPTable);
  auto& address = New<TEdit>();
  // A plain string box on an address variable. 10.0 has two parts where the address needs four, so
  // collection throws -1018 and the old address stays.
  binder.BindEdits(0, 0, "%s", {&address});
  Value(0) = "192.168.1.1";
  address.SetText("10.0");
  try {
    binder.CollectFromControls();
    FAIL() << "collected";
  } catch (const KvError& error) {
    EXPECT_EQ(error.Code(), -1018);
    EXPECT_STREQ(error.Message(), "Bad value of MCFP variable's (partial) data!");
  }
  EXPECT_EQ(Value(0), "192.168.1.1");
}

TEST_F(BinderTest, EmptyDateAndTimeStartsAtDateTimeNumberZero) {
  binder.Variables().Append(kMixedTable);
  auto& part = New<TEdit>();
  // A uint32 slice at offset 4 of a date-time value whose text is empty. Collecting 0 there yields
  // date-time number zero, midnight of 1899/12/30.
  binder.Bind(kClock, 0, 4, MCFPValueType::uint32, nullptr, part);
  part.SetText("0");
  binder.CollectFromControls();
  EXPECT_EQ(Value(kClock), "1899/12/30 12:00:00 am");
}

TEST_F(BinderTest, CheckBoxesLabelsAndRadioGroupsFollowTheValue) {
  binder.Variables().Append(kMixedTable);
  auto& flag = New<TCheckBox>();
  auto& radio = New<TCheckBox>();
  auto& choice = New<TRadioGroup>();
  auto& name = New<TLabel>();
  binder.Bind(kFlag, 0, 0, MCFPValueType::bool8, nullptr, flag);
  binder.Bind(kRadio, 0, 0, MCFPValueType::uint8, nullptr, radio);
  // The same radio variable is bound to a check box and a radio group, and the group takes the
  // variable's option labels as its items.
  binder.Bind(kRadio, 0, 0, MCFPValueType::uint8, nullptr, choice);
  binder.Bind(kName, 0, 0, MCFPValueType::displaystr, nullptr, name);
  EXPECT_EQ(choice.Items().Items(), (std::vector<std::string>{"Disabled", "Enabled"}));

  Value(kFlag) = "true";
  Value(kRadio) = "Enabled";
  Value(kName) = "modem";
  binder.ApplyToControls();
  EXPECT_TRUE(flag.Checked());
  EXPECT_TRUE(radio.Checked());
  EXPECT_EQ(choice.ItemIndex(), 1);
  EXPECT_EQ(name.Caption(), "modem");

  Value(kFlag) = "True";  // only the exact text ticks a plain check box
  Value(kRadio) = "Disabled";
  binder.ApplyToControls();
  EXPECT_FALSE(flag.Checked());
  EXPECT_FALSE(radio.Checked());
  EXPECT_EQ(choice.ItemIndex(), 0);

  flag.SetChecked(true);
  binder.CollectFromControls();
  EXPECT_EQ(Value(kFlag), "true");
  EXPECT_EQ(Value(kRadio), "Disabled");  // the radio group, bound last, decides
  EXPECT_EQ(Value(kName), "modem");
}

TEST_F(BinderTest, PlainCheckBoxNeedsABooleanSlice) {
  binder.Variables().Append(kMixedTable);
  auto& box = New<TCheckBox>();
  // A plain check box on a uint32 slice is refused: apply throws -1022, collection throws as well,
  // and the count stays 1.
  binder.Bind(kCount, 0, 0, MCFPValueType::uint32, nullptr, box);
  Value(kCount) = "1";
  try {
    binder.ApplyToControls();
    FAIL() << "shown";
  } catch (const KvError& error) {
    EXPECT_EQ(error.Code(), -1022);
  }
  EXPECT_THROW(binder.CollectFromControls(), KvError);
  EXPECT_EQ(Value(kCount), "1");
}

TEST_F(BinderTest, UnsupportedControlKindIsRefusedOnShowAndIgnoredOnCollect) {
  binder.Variables().Append(kMixedTable);
  auto& picture = New<TImage>();
  // An image is not a supported kind. Apply throws -1024, while collection passes over it and
  // keeps the value.
  binder.Bind(kName, 0, 0, MCFPValueType::displaystr, nullptr, picture);
  Value(kName) = "kept";
  try {
    binder.ApplyToControls();
    FAIL() << "shown";
  } catch (const KvError& error) {
    EXPECT_EQ(error.Code(), -1024);
  }
  binder.CollectFromControls();
  EXPECT_EQ(Value(kName), "kept");
}

TEST_F(BinderTest, GroupMembersAreShownButNeverCollected) {
  binder.Variables().Append(DiscoveryTable);
  auto& module = New<TEdit>();
  // Variable 0 of the discovery table is a group, and the box shows its first member. Collecting
  // does not write the edited text back into the member.
  binder.BindEdits(0, 0, "%s", {&module});
  binder.Variables().At(0).members->At(0).value = "DSL-X530N";
  binder.ApplyToControls();
  EXPECT_EQ(module.Text(), "DSL-X530N");
  module.SetText("changed");
  binder.CollectFromControls();
  EXPECT_EQ(binder.Variables().At(0).members->At(0).value, "DSL-X530N");
}

TEST_F(BinderTest, ValidateControlAndSetConstraintUseTheBindersConstraints) {
  binder.Variables().Append(DSLConnectionTable);
  auto& vci = New<TEdit>();
  // The format accepts 32 to 65535, so 31 fails validation and the recording dialogs capture the
  // message. After SetConstraint replaces it with a range from 0, the same text is valid.
  binder.BindEdits(1, 0, "%u{n32x65535l5}", {&vci});
  vci.SetText("31");
  EXPECT_FALSE(binder.ValidateControl(&vci));
  EXPECT_EQ(dialogs.messages.at(0).text, "Please enter a number between 32 and 65535!");
  binder.SetConstraint("%u{n0x65535l5}", vci);
  vci.SetText("31");
  EXPECT_TRUE(binder.ValidateControl(&vci));
}

// Date-time numbers count days from 1899/12/30, with the fraction giving the time of day, so noon
// on 1900/1/1 is 2.5. Impossible parts such as February 30 or hour 24 throw, as does a number too
// large to decode.
TEST(DateTimeNumber, PartsRoundTrip) {
  const DateTimeParts parts{2026, 12, 12, 16, 30, 15, 250};
  const DateTimeParts back = DecodeDateTimeNumber(EncodeDateTimeNumber(parts));
  EXPECT_EQ(back.year, 2026);
  EXPECT_EQ(back.hour, 16);
  EXPECT_EQ(back.millisecond, 250);
  EXPECT_EQ(EncodeDateTimeNumber({1899, 12, 30, 0, 0, 0, 0}), 0.0);
  EXPECT_EQ(EncodeDateTimeNumber({1900, 1, 1, 12, 0, 0, 0}), 2.5);
  EXPECT_THROW(EncodeDateTimeNumber({2026, 2, 30, 0, 0, 0, 0}), KvError);
  EXPECT_THROW(EncodeDateTimeNumber({2026, 1, 1, 24, 0, 0, 0}), KvError);
  EXPECT_THROW(DecodeDateTimeNumber(1e300), KvError);
}

}  // namespace
