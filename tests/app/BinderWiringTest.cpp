/*
 * Checks how CreateBinders wires the seven binders to a form's named controls, including their
 * variable ids, binding order and edit constraints. It also checks how the protocol and WPA
 * filters trim the shared option lists, and how ReadAttributeTableNumbers renumbers variables from
 * an ini section. The fixture builds a plain form carrying only the edits, combo boxes and panels
 * that the binders look up by name. It resets the process-wide option lists before and after each
 * test, because filtering changes them for everyone. AttributeNumbersTest adds a temporary folder
 * and the system profile reader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "app/BinderWiring.h"
#include "common/KvError.h"
#include "mcfp/MCFPTables.h"
#include "platform/SystemPrivateProfile.h"
#include "platform/fake/RecordingDialogs.h"
#include "platform/fake/VirtualEventLoop.h"
#include "ui/TApplication.h"
#include "ui/TComboBox.h"
#include "ui/TEdit.h"
#include "ui/TForm.h"
#include "ui/TPanel.h"

namespace {

// Collects option labels in list order, so comparisons also check the order after filtering.
std::vector<std::string> Labels(const KvOptionList& options) {
  std::vector<std::string> labels;
  for (int i = 0; i < options.Count(); ++i) labels.push_back(options.At(i).label);
  return labels;
}

std::vector<int> Ids(const KvMCFPVarList& variables) {
  std::vector<int> ids;
  for (int i = 0; i < variables.Count(); ++i) ids.push_back(variables.At(i).id);
  return ids;
}

// The controls of the setting pages the binders need, on a plain form.
class BinderWiringTest : public ::testing::Test {
 protected:
  BinderWiringTest() {
    // Earlier tests may have filtered the shared lists, so each test starts from the full lists.
    ResetSharedOptionLists();
    for (const char* name :
         {"ED_DSLVPI", "ED_DSLVCI", "ED_DSLMTU", "ED_PPPUsername", "ED_PPPPassword", "ED_SSID",
          "ED_EncryptionKey", "ED_VOIPSIPServerAddress", "ED_Line1PhoneNumber", "ED_Line1UserName",
          "ED_Line1Password", "ED_Line2PhoneNumber", "ED_Line2UserName", "ED_Line2Password"})
      Add<TEdit>(name);
    for (const char* name :
         {"CB_DSLProtocol", "CB_DSLEncapulation", "CB_WRadio", "CB_Channel", "CB_EncryptionType"})
      Add<TComboBox>(name);
    for (const char* name : {"PL_WANIPAddressEdit", "PL_SubnetNetmaskEdit", "PL_GatewayAddressEdit",
                             "PL_DNSIPAddressEdit"})
      Add<TPanel>(name);
  }
  ~BinderWiringTest() override { ResetSharedOptionLists(); }

  template <class T>
  T& Add(const char* name) {
    // Each control is both created on the form and parented to it, the way the binders' name
    // lookups expect.
    T& control = Create<T>(form, name);
    control.SetParent(&form);
    return control;
  }
  template <class T>
  T& Get(const char* name) {
    // Dereferences without a check, so the named control must exist on the form.
    return *form.Find<T>(name);
  }
  // The defaults select the plain DSL table and no protocol or WPA filtering, since zero in
  // ProtocolSupportOffersTheProtocolsOfItsBits offers every protocol and zero WPA support adds no
  // WPA kinds.
  void MakeBinders(bool useEx = false, int protocolSupport = 0, int wpaKeySupport = 0) {
    BinderSettings settings;
    settings.useDSLConnectionTableEx = useEx;
    settings.protocolSupport = protocolSupport;
    settings.wpaKeySupport = wpaKeySupport;
    settings.programFileName = "dslsetup";
    CreateBinders(form, settings, binders);
  }

  platform::VirtualEventLoop loop;
  platform::RecordingDialogs dialogs;
  // Declared after the loop and dialogs because the application is built on both; the form and
  // binders follow for the same reason.
  TApplication app{loop, &dialogs};
  TForm& form = *new TForm(&app);
  MainBinders binders;
};

// The variable each control shows, by binder, in binding order.
TEST_F(BinderWiringTest, SevenBindersCarryTheirTablesAndControls) {
  MakeBinders();
  const struct {
    KvMCFPRequest2Edits* binder;
    std::vector<int> ids;
    // An empty control name skips the name check; the static IP boxes are generated inside the
    // panels and are checked in AddressPanelsGetFourBoxesEach.
    std::vector<std::pair<int, std::string>> bindings;  // variable index, first control
  } cases[] = {
      {binders.dsl,
       {50, 51, 52, 53, 54},
       {{0, "ED_DSLVPI"},
        {1, "ED_DSLVCI"},
        {2, "CB_DSLProtocol"},
        {3, "CB_DSLEncapulation"},
        {4, "ED_DSLMTU"}}},
      {binders.staticIP, {20, 21, 22, 24}, {{0, ""}, {1, ""}, {2, ""}, {3, ""}}},
      {binders.pppoa, {103, 104}, {{0, "ED_PPPUsername"}, {1, "ED_PPPPassword"}}},
      {binders.pppoe, {106, 107}, {{0, "ED_PPPUsername"}, {1, "ED_PPPPassword"}}},
      {binders.wirelessRadio, {101}, {{0, "CB_WRadio"}}},
      {binders.wirelessSecurity,
       {99, 96, 234, 233, 235},
       {{0, "ED_SSID"},
        {1, "CB_Channel"},
        {2, "CB_EncryptionType"},
        {3, "ED_EncryptionKey"},
        {4, "ED_EncryptionKey"}}},
      {binders.voip,
       {71, 72, 73, 74, 75, 76, 77},
       {{0, "ED_VOIPSIPServerAddress"},
        {1, "ED_Line1PhoneNumber"},
        {2, "ED_Line1UserName"},
        {3, "ED_Line1Password"},
        {4, "ED_Line2PhoneNumber"},
        {5, "ED_Line2UserName"},
        {6, "ED_Line2Password"}}},
  };
  for (std::size_t b = 0; b < std::size(cases); ++b) {
    SCOPED_TRACE(b);
    const auto& c = cases[b];
    ASSERT_NE(c.binder, nullptr);
    // Each binder's position in the table must also be its position in InOrder().
    EXPECT_EQ(c.binder, binders.InOrder()[b]);
    EXPECT_EQ(c.binder->Owner(), &form);
    EXPECT_EQ(Ids(c.binder->Variables()), c.ids);
    const auto& bindings = c.binder->Bindings();
    ASSERT_EQ(bindings.size(), c.bindings.size());
    for (std::size_t i = 0; i < bindings.size(); ++i) {
      EXPECT_EQ(bindings[i].variableIndex, c.bindings[i].first);
      if (!c.bindings[i].second.empty()) {
        EXPECT_EQ(bindings[i].controls.front()->Name(), c.bindings[i].second);
      }
    }
  }
}

TEST_F(BinderWiringTest, BindersAreFoundAgainFromTheWindowsList) {
  MakeBinders();
  std::array<TComponent*, 7> list{};
  // Slot 6 is overwritten with the form to show that FromOrder leaves voip null when that slot
  // holds something that is no binder.
  for (std::size_t i = 0; i < 7; ++i) list[i] = binders.InOrder()[i];
  list[6] = &form;  // not a binder
  const MainBinders found = MainBinders::FromOrder(list);
  EXPECT_EQ(found.dsl, binders.dsl);
  EXPECT_EQ(found.wirelessSecurity, binders.wirelessSecurity);
  EXPECT_EQ(found.voip, nullptr);
}

TEST_F(BinderWiringTest, EditsGetTheirFormats) {
  MakeBinders();
  const struct {
    KvMCFPRequest2Edits* binder;
    const char* edit;
    char type;
    double minimum, maximum;
    int maxLength;
    bool checkOnExit;
  } cases[] = {
      {binders.dsl, "ED_DSLVPI", 'u', 0, 255, 3, true},
      {binders.dsl, "ED_DSLVCI", 'u', 32, 65535, 5, true},
      {binders.dsl, "ED_DSLMTU", 'u', 0, 65535, 5, true},
      {binders.pppoe, "ED_PPPPassword", 's', 0, 0, 64, true},
      {binders.wirelessSecurity, "ED_SSID", 's', 0, 0, 32, true},
      {binders.wirelessSecurity, "ED_EncryptionKey", 's', 0, 0, 0, false},
      {binders.voip, "ED_VOIPSIPServerAddress", 's', 0, 0, 128, true},
      {binders.voip, "ED_Line2Password", 's', 0, 0, 164, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit);
    const _EditConstraint_s* record = c.binder->Constraints().FindRecord(&Get<TEdit>(c.edit));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->type, c.type);
    EXPECT_EQ(record->minimum, c.minimum);
    EXPECT_EQ(record->maximum, c.maximum);
    EXPECT_EQ(record->maxLength, c.maxLength);
    EXPECT_EQ(record->checkOnExit, c.checkOnExit);
  }
  // The binders fill the channel combo with 13 entries and make the radio combo a drop-down list.
  EXPECT_EQ(Get<TComboBox>("CB_Channel").Items().Count(), 13);
  EXPECT_EQ(Get<TComboBox>("CB_WRadio").Style(), TComboBoxStyle::DropDownList);
}

TEST_F(BinderWiringTest, AddressPanelsGetFourBoxesEach) {
  MakeBinders();
  const auto& bindings = binders.staticIP->Bindings();
  ASSERT_EQ(bindings.size(), 4u);
  for (const auto& binding : bindings) {
    ASSERT_EQ(binding.controlCount, 4);
    EXPECT_EQ(binding.controls.front()->Width(), 36);
  }
  EXPECT_EQ(bindings[2].controls.front()->Parent(), &Get<TPanel>("PL_GatewayAddressEdit"));

  // One dotted address is split across the four boxes of the last binding, one octet each, in
  // order.
  binders.staticIP->Variables().At(3).value = "192.168.1.254";
  binders.staticIP->ApplyToControls();
  std::string shown;
  for (TControl* box : bindings[3].controls) shown += box->As<TEdit>()->Text() + "|";
  EXPECT_EQ(shown, "192|168|1|254|");
}

TEST_F(BinderWiringTest, ExtendedDSLTableBindsByVariableName) {
  MakeBinders(true);
  // The extended table stores MTU third and protocol last, so ids 54 and 52 swap places compared
  // with the plain table.
  EXPECT_EQ(Ids(binders.dsl->Variables()), (std::vector<int>{50, 51, 54, 53, 52}));
  const auto& bindings = binders.dsl->Bindings();
  ASSERT_EQ(bindings.size(), 5u);
  // CB_DSLProtocol, the third binding, is bound to index 4 (id 52) and ED_DSLMTU, the fifth, to
  // index 2 (id 54), so the controls keep their order while the indices follow the variable names.
  EXPECT_EQ(bindings[2].variableIndex, 4);  // "Connection Type" -> CB_DSLProtocol
  EXPECT_EQ(bindings[4].variableIndex, 2);  // "MTU" -> ED_DSLMTU
}

TEST_F(BinderWiringTest, ProtocolSupportOffersTheProtocolsOfItsBits) {
  const struct {
    int support;
    std::vector<std::string> offered;
  } cases[] = {
      {0x03, {"PPPoE", "PPPoA"}},
      {0, {"PPPoE", "PPPoA", "Dynamic IP", "Static IP", "Bridge"}},
      {-1, {"PPPoE", "PPPoA", "Dynamic IP", "Static IP", "Bridge"}},
      {0x1F, {"PPPoE", "PPPoA", "Dynamic IP", "Static IP", "Bridge"}},
      {0x10, {"Bridge"}},
      {0x0C, {"Dynamic IP", "Static IP"}},
      {0x20, {}},
  };
  for (const auto& c : cases) {
    // The lists are reset for each case because a filter only removes entries and would otherwise
    // act on the previous case's result.
    ResetSharedOptionLists();
    FilterProtocolOptions(DSLProtocolOptions, c.support);
    EXPECT_EQ(Labels(DSLProtocolOptions), c.offered) << c.support;
  }
}

TEST_F(BinderWiringTest, WPAKeySupportOffersTheKeyKindsOfItsBits) {
  const std::vector<std::string> base{"None", "WEP Key(64 bits)", "WEP Key(128 bits)"};
  const auto with = [&](std::vector<std::string> wpa) {
    std::vector<std::string> all = base;
    all.insert(all.end(), wpa.begin(), wpa.end());
    return all;
  };
  const std::vector<std::string> all = with({"WPA-PSK(Hex)", "WPA-PSK(ASCII)", "WPA2-PSK(ASCII)"});
  const struct {
    int support;
    std::vector<std::string> offered;
  } cases[] = {
      {0, base},
      {1, with({"WPA-PSK(Hex)"})},
      {2, with({"WPA-PSK(ASCII)"})},
      {3, with({"WPA-PSK(Hex)", "WPA-PSK(ASCII)"})},
      {4, with({"WPA2-PSK(ASCII)"})},
      {5, with({"WPA-PSK(Hex)", "WPA2-PSK(ASCII)"})},
      {6, with({"WPA-PSK(ASCII)", "WPA2-PSK(ASCII)"})},
      {7, all},
      {8, all},
      {-1, all},
  };
  for (const auto& c : cases) {
    ResetSharedOptionLists();
    FilterWPAKeyOptions(EncryptionOptions, c.support);
    EXPECT_EQ(Labels(EncryptionOptions), c.offered) << c.support;
  }
}

TEST_F(BinderWiringTest, FiltersApplyBeforeTheCombosAreFilled) {
  // Filters 0x03 and 4 must already have trimmed the shared lists when the combos are filled.
  MakeBinders(false, 0x03, 4);
  EXPECT_EQ(Get<TComboBox>("CB_DSLProtocol").Items().Items(),
            (std::vector<std::string>{"PPPoE", "PPPoA"}));
  EXPECT_EQ(Get<TComboBox>("CB_EncryptionType").Items().Items(),
            (std::vector<std::string>{"None", "WEP Key(64 bits)", "WEP Key(128 bits)",
                                      "WPA2-PSK(ASCII)"}));
  // The lists are shared: a removed label is no longer turned into its value.
  EXPECT_EQ(DSLProtocolOptions.LabelToValue("Bridge"), "Bridge");
}

TEST_F(BinderWiringTest, MissingControlIsReported) {
  // With one combo box gone from the form, CreateBinders must raise KvError rather than bind a
  // missing control.
  delete form.Find<TComboBox>("CB_Channel");
  EXPECT_THROW(MakeBinders(), KvError);
}

class AttributeNumbersTest : public BinderWiringTest {
 protected:
  // The binders are recreated on every call, so each Read starts from the built-in numbers.
  void Read(const std::string& section, bool useEx = false) {
    MakeBinders(useEx);
    const std::string file = folder.Write("dslsetup.ini", "[Attribute Table Numbers]\n" + section);
    ReadAttributeTableNumbers(profile, file, useEx, binders);
  }

  TempFolder folder;
  platform::SystemPrivateProfile profile;
};

TEST_F(AttributeNumbersTest, ListsRenumberTheirBindersByPosition) {
  // Spaces around the numbers are accepted; a key that is missing or empty keeps the built-in
  // numbers.
  Read(
      "DSLConnectionTable=60,61,62,63,64\n"
      "DSLConnectionTableEx=1,2,3,4,5\n"
      "StaticIPTable= 1 , 2,3 ,4\n"
      "PPPoEUserTable=\n"
      "WirelessRadioTable=300\n"
      "WirelessSecurityTable=9,8,7,6,5,4,3,2\n"
      "VOIPTable=-1\n");
  EXPECT_EQ(Ids(binders.dsl->Variables()), (std::vector<int>{60, 61, 62, 63, 64}));
  EXPECT_EQ(Ids(binders.staticIP->Variables()), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Ids(binders.pppoa->Variables()), (std::vector<int>{103, 104}));  // no key
  EXPECT_EQ(Ids(binders.pppoe->Variables()), (std::vector<int>{106, 107}));  // empty key
  // Only the low eight bits are kept: 300 is 256 + 44, so the id becomes 44, and -1 becomes 255 as
  // the voip line shows.
  EXPECT_EQ(Ids(binders.wirelessRadio->Variables()), (std::vector<int>{44}));
  // Extra numbers have no variable and are ignored.
  EXPECT_EQ(Ids(binders.wirelessSecurity->Variables()), (std::vector<int>{9, 8, 7, 6, 5}));
  EXPECT_EQ(Ids(binders.voip->Variables()), (std::vector<int>{255, 72, 73, 74, 75, 76, 77}));
}

TEST_F(AttributeNumbersTest, TheWholeThirtyTwoBitRangeGivesItsLowBits) {
  Read("PPPoAUserTable=2147483647,-2147483648\n");
  // 0x7FFFFFFF keeps its low byte 0xFF (255), and 0x80000000 keeps 0x00 (0).
  EXPECT_EQ(Ids(binders.pppoa->Variables()), (std::vector<int>{255, 0}));
}

TEST_F(AttributeNumbersTest, ExtendedTableReadsOnlyItsOwnKey) {
  // In extended mode the plain key is ignored, so the built-in extended numbers stay.
  Read("DSLConnectionTable=60,61,62,63,64\n", true);
  EXPECT_EQ(Ids(binders.dsl->Variables()), (std::vector<int>{50, 51, 54, 53, 52}));
  Read("DSLConnectionTableEx=70,71,72,73,74\n", true);
  // VPI, VCI, MTU, encapsulation, protocol.
  EXPECT_EQ(Ids(binders.dsl->Variables()), (std::vector<int>{70, 71, 72, 73, 74}));
  EXPECT_EQ(binders.dsl->Variables().At(2).name, "MTU");
}

TEST_F(AttributeNumbersTest, MissingSectionKeepsTheBuiltInNumbers) {
  MakeBinders();
  // Nonexistent file: every binder keeps the numbers it was created with.
  ReadAttributeTableNumbers(profile, folder.Path("absent.ini"), false, binders);
  EXPECT_EQ(Ids(binders.dsl->Variables()), (std::vector<int>{50, 51, 52, 53, 54}));
}

TEST_F(AttributeNumbersTest, PieceThatIsNoIntegerRaisesAConversionError) {
  // the platform's 32-bit conversion: a wider number is no integer either
  for (const char* value :
       {"60,x,62", "60,,62", "4294967340", "2147483648", "-2147483649", "$100000000"}) {
    try {
      // Each value must throw a KvError with code 0; reaching the next line counts as a failure.
      Read(std::string("StaticIPTable=") + value + "\n");
      ADD_FAILURE() << value;
    } catch (const KvError& error) {
      EXPECT_EQ(error.Code(), 0) << value;
    }
  }
}

}  // namespace
