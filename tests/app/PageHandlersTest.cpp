/*
 * Exercises the wizard window's change handlers for the ISP page and the wireless page, using
 * WizardTest's Start, SelectItem, Binders and the dialogs it records. The ISP tests load a
 * two-country provider list. They check that picking a country refills the providers, that "Other"
 * reveals the manual DSL fields and makes their bound edits required, and that the chosen protocol
 * reshapes the encapsulation list and the MTU field. The wireless tests queue bytes into the fake
 * secure random source. They check each generated key's length, alphabet and validity, the help
 * picture shown for each kind, and the validation run when the page is left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "WizardFixture.h"
#include "ui/TImage.h"

namespace {

using Items = std::vector<std::string>;

// Adds a fixed provider list and two helpers for the ten manual DSL controls on top of the shared
// wizard fixture.
class PageHandlersTest : public WizardTest {
 protected:
  // Each "@" line opens a country and the lines under it are that country's providers, name first.
  // The handlers append "Other" to both lists, so the country box shows Land, Zweites, Other.
  static constexpr const char* kISPList =
      "@Land\nProvider, PPPoE, LLC, 8, 35\nSecond, PPPoA, VC Mux, 0, 38\n@Zweites\nDrei, Bridge, "
      "LLC, 1, 32\n";

  // Picture and input pairs for protocol, encapsulation, VPI, VCI and MTU. These are the controls
  // that choosing "Other" as provider shows and choosing a listed provider hides.
  std::vector<TControl*> ManualFields() {
    TFM_Main& f = Form();
    return {f.IMG_DSLProtocol, f.CB_DSLProtocol, f.IMG_DSLEncapulation, f.CB_DSLEncapulation,
            f.IMG_DSLVPI,      f.ED_DSLVPI,      f.IMG_DSLVCI,          f.ED_DSLVCI,
            f.IMG_DSLMTU,      f.ED_DSLMTU};
  }
  // True when every control's visibility equals `visible`. std::all_of makes an empty list count
  // as true.
  bool AllVisible(const std::vector<TControl*>& controls, bool visible) {
    return std::all_of(controls.begin(), controls.end(),
                       [&](TControl* c) { return c->Visible() == visible; });
  }
};

// The driver button is made visible first so that the handler hiding it can be observed. Index 1
// shows the USB help and index 0 hides it again.
TEST_F(PageHandlersTest, USBChoiceShowsTheDriverHint) {
  TFM_Main& form = Start();
  form.IMG_InstallUSBDriverBT->SetVisible(true);
  form.CB_ConnectionType->UserSelect(1);
  EXPECT_TRUE(form.IMG_InstallUSBDriverHelp->Visible());
  EXPECT_FALSE(form.IMG_InstallUSBDriverBT->Visible());
  form.CB_ConnectionType->UserSelect(0);
  EXPECT_FALSE(form.IMG_InstallUSBDriverHelp->Visible());
}

TEST_F(PageHandlersTest, CountryFillsTheProvidersAndOtherOpensTheManualFields) {
  TFM_Main& form = Start(kISPList);
  // Start-up ran the country handler for the first country.
  EXPECT_EQ(form.CB_CountrySelector->Items().Items(), (Items{"Land", "Zweites", "Other"}));
  EXPECT_EQ(form.CB_ISPSelector->Items().Items(), (Items{"Provider", "Second", "Other"}));
  EXPECT_EQ(form.CB_ISPSelector->Text(), "Provider");
  // A listed provider is selected after start-up, so none of the manual fields is shown.
  EXPECT_TRUE(AllVisible(ManualFields(), false));

  SelectItem(*form.CB_CountrySelector, "Zweites");
  // "Other" closes every provider list, even one with a single real entry.
  EXPECT_EQ(form.CB_ISPSelector->Items().Items(), (Items{"Drei", "Other"}));

  SelectItem(*form.CB_CountrySelector, "Other");
  // The "Other" country has no providers, so "Other" is the only choice. Because it ends up
  // selected, the manual fields appear, and no dialog is raised on the way.
  EXPECT_EQ(form.CB_ISPSelector->Items().Items(), Items{"Other"});
  EXPECT_TRUE(AllVisible(ManualFields(), true));
  EXPECT_TRUE(h.dialogs.messages.empty());
}

TEST_F(PageHandlersTest, OtherProviderMakesTheDSLValuesRequired) {
  TFM_Main& form = Start(kISPList);
  // The binder that owns the VPI, VCI and MTU edits and their formats.
  KvMCFPRequest2Edits& dsl = *Binders().dsl;
  // A listed provider: the boxes may stay empty.
  for (TEdit* box : {form.ED_DSLVPI, form.ED_DSLVCI, form.ED_DSLMTU})
    EXPECT_TRUE(dsl.ValidateControl(box));
  EXPECT_TRUE(h.dialogs.messages.empty());

  SelectItem(*form.CB_ISPSelector, "Other");
  EXPECT_TRUE(AllVisible(ManualFields(), true));
  for (TEdit* box : {form.ED_DSLVPI, form.ED_DSLVCI, form.ED_DSLMTU})
    EXPECT_FALSE(dsl.ValidateControl(box));
  // Each failed check records one message, so the three boxes give three identical messages.
  EXPECT_EQ(Messages(), Items(3, "Empty value is not allowed!"));
  // The ranges stay those of the bound formats.
  form.ED_DSLVCI->SetText("31");
  // Worked case for VCI: 31 falls below the bound format and 32 is the lowest value it accepts.
  EXPECT_FALSE(dsl.ValidateControl(form.ED_DSLVCI));
  form.ED_DSLVCI->SetText("32");
  EXPECT_TRUE(dsl.ValidateControl(form.ED_DSLVCI));

  // Going back to a listed provider lifts the requirement again, so an emptied box passes.
  SelectItem(*form.CB_ISPSelector, "Second");
  EXPECT_TRUE(AllVisible(ManualFields(), false));
  form.ED_DSLVPI->SetText("");
  EXPECT_TRUE(dsl.ValidateControl(form.ED_DSLVPI));
}

TEST_F(PageHandlersTest, OtherProviderHelpFollowsOnlyWhenEnabled) {
  TFM_Main& form = Start(kISPList);
  SelectItem(*form.CB_ISPSelector, "Other");
  EXPECT_FALSE(form.IMG_OtherISPHelp->Visible());  // disabled in the built-in layout
  form.IMG_OtherISPHelp->SetEnabled(true);
  // Selecting the current index again re-runs the change handler, which now sees the enabled
  // picture and shows it.
  form.CB_ISPSelector->UserSelect(form.CB_ISPSelector->ItemIndex());
  EXPECT_TRUE(form.IMG_OtherISPHelp->Visible());
  // Leaving "Other" hides the help picture even while it stays enabled.
  SelectItem(*form.CB_ISPSelector, "Provider");
  EXPECT_FALSE(form.IMG_OtherISPHelp->Visible());
}

TEST_F(PageHandlersTest, ProtocolDecidesEncapsulationsAndMTU) {
  struct Case {
    const char* protocol;
    Items encapsulations;
    bool encapsulationEnabled;
    bool mtuShown;
  };
  // PPPoE keeps the encapsulation box disabled. Static IP alone adds the two routed entries, and
  // every listed protocol shows the MTU.
  const std::array<Case, 4> cases{{
      {"PPPoE", {"LLC", "VC Mux"}, false, true},
      {"Static IP", {"LLC", "VC Mux", "Routed LLC", "Routed VC Mux"}, true, true},
      {"PPPoA", {"LLC", "VC Mux"}, true, true},
      {"Dynamic IP", {"LLC", "VC Mux"}, true, true},
  }};
  TFM_Main& form = Start(kISPList);
  // "Other" is chosen first so that the manual protocol and encapsulation boxes are in use.
  SelectItem(*form.CB_ISPSelector, "Other");
  for (const auto& [protocol, encapsulations, enabled, mtuShown] : cases) {
    SCOPED_TRACE(protocol);
    SelectItem(*form.CB_DSLProtocol, protocol);
    EXPECT_EQ(form.CB_DSLEncapulation->Items().Items(), encapsulations);
    // Each protocol change resets the encapsulation choice to the first entry.
    EXPECT_EQ(form.CB_DSLEncapulation->Text(), "LLC");
    EXPECT_EQ(form.CB_DSLEncapulation->Enabled(), enabled);
    EXPECT_EQ(form.ED_DSLMTU->Visible(), mtuShown);
    EXPECT_EQ(form.IMG_DSLMTU->Visible(), mtuShown);
    // The shared list changed with the combo box: later look-ups see the same entries.
    EXPECT_EQ(EncapsulationOptions.Count(), static_cast<int>(encapsulations.size()));
  }
  EXPECT_TRUE(h.dialogs.messages.empty());
}

TEST_F(PageHandlersTest, BridgeHidesTheMTUAndKeepsTheEncapsulations) {
  TFM_Main& form = Start(kISPList);
  SelectItem(*form.CB_ISPSelector, "Other");
  SelectItem(*form.CB_DSLProtocol, "Static IP");
  // Index 3 is the last of Static IP's four entries. This checks that Bridge keeps that list but
  // moves the selection back to 0.
  form.CB_DSLEncapulation->SetItemIndex(3);
  SelectItem(*form.CB_DSLProtocol, "Bridge");
  EXPECT_FALSE(form.ED_DSLMTU->Visible());
  EXPECT_FALSE(form.IMG_DSLMTU->Visible());
  EXPECT_TRUE(form.CB_DSLEncapulation->Enabled());
  EXPECT_EQ(form.CB_DSLEncapulation->Items().Count(), 4);
  EXPECT_EQ(form.CB_DSLEncapulation->ItemIndex(), 0);

  // "Other" shows the MTU first; the protocol handler, run afterwards, hides it for Bridge.
  SelectItem(*form.CB_ISPSelector, "Provider");
  SelectItem(*form.CB_ISPSelector, "Other");
  // The protocol box is visible again because "Other" was re-chosen.
  EXPECT_TRUE(form.CB_DSLProtocol->Visible());
  EXPECT_FALSE(form.ED_DSLMTU->Visible());
}

TEST_F(PageHandlersTest, ProtocolWithoutValueShowsTheErrorAndKeepsWhatWasDone) {
  TFM_Main& form = Start(kISPList);
  // Disabling the box first lets the test observe that the handler enables it again before it
  // fails.
  form.CB_DSLEncapulation->SetEnabled(false);
  form.CB_DSLProtocol->SetItemIndex(-1);
  // The handler is called directly with no protocol selected (index -1). It must report one error
  // dialog captioned "dslsetup".
  form.CB_DSLProtocolChange(form.CB_DSLProtocol);
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  EXPECT_EQ(h.dialogs.messages[0].caption, "dslsetup");
  EXPECT_TRUE(form.CB_DSLEncapulation->Enabled());  // done before the error
}

TEST_F(PageHandlersTest, ChoosingAnEncryptionMakesAKeyOfItsKind) {
  struct Case {
    const char* encryption;
    const char* help;
    std::size_t minLength;
    std::size_t maxLength;
    bool hex;
  };
  // minLength and maxLength bound the generated key's size. Hex keys use only digits and
  // upper-case A to F, and the other kinds use digits and letters of either case.
  constexpr std::array<Case, 5> cases{{
      {"WEP Key(64 bits)", "IMG_WEPKey64Help", 10, 10, true},
      {"WEP Key(128 bits)", "IMG_WEPKey128Help", 26, 26, true},
      {"WPA-PSK(Hex)", "IMG_WPAKeyHexHelp", 8, 32, true},
      {"WPA-PSK(ASCII)", "IMG_WPAKeyASCHelp", 15, 15, false},
      {"WPA2-PSK(ASCII)", "IMG_WPA2KeyASCHelp", 15, 15, false},
  }};
  // Every key help picture. For each kind, exactly the one named in its case must be visible and
  // all others hidden.
  const char* const helps[] = {"IMG_WEPKey64Help", "IMG_WEPKey128Help", "IMG_WPAKeyHexHelp",
                               "IMG_WPAKeyASCHelp", "IMG_WPA2KeyASCHelp"};
  TFM_Main& form = Start();
  // The built-in layout disables the create-key button (see CreateKeyButtonShowsOnlyWhenEnabled),
  // so it is enabled here to check that it becomes visible.
  form.IMG_CreateKeyBT->SetEnabled(true);
  for (const auto& [encryption, help, minLength, maxLength, hex] : cases) {
    SCOPED_TRACE(encryption);
    SelectItem(*form.CB_EncryptionType, encryption);
    const std::string key = form.ED_EncryptionKey->Text();
    EXPECT_GE(key.size(), minLength);
    EXPECT_LE(key.size(), maxLength);
    for (char c : key) {
      const bool digit = c >= '0' && c <= '9';
      const bool upperHex = c >= 'A' && c <= 'F';
      const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      EXPECT_TRUE(hex ? digit || upperHex : digit || letter) << key;
    }
    for (const char* picture : helps)
      EXPECT_EQ(form.Control(picture)->Visible(), std::string(picture) == help) << picture;
    EXPECT_TRUE(form.ED_EncryptionKey->Visible());
    EXPECT_TRUE(form.IMG_CreateKeyBT->Visible());
    // The new key passes its own constraint.
    EXPECT_TRUE(Binders().wirelessSecurity->ValidateControl(form.ED_EncryptionKey));
  }
  // Generating keys raises neither a message nor a beep.
  EXPECT_TRUE(h.dialogs.messages.empty());
  EXPECT_TRUE(h.dialogs.beeps.empty());
}

TEST_F(PageHandlersTest, KeyComesFromTheSecureSource) {
  TFM_Main& form = Start();
  // The queued bytes feed the next key that is made. The expected text is exactly what the handler
  // derives from them.
  h.secureRandom.Queue({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x10, 0xFE});
  SelectItem(*form.CB_EncryptionType, "WEP Key(64 bits)");
  EXPECT_EQ(form.ED_EncryptionKey->Text(), "13579BDF0E");

  // The WPA hex length comes first: 2 gives 10 characters.
  h.secureRandom.Queue({2, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  SelectItem(*form.CB_EncryptionType, "WPA-PSK(Hex)");
  EXPECT_EQ(form.ED_EncryptionKey->Text(), "0123456789");

  h.secureRandom.Queue({255, 10, 36, 61, 248, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12});
  form.IMG_CreateKeyBT->Click();  // still WPA hex: 255 is drawn again for the length
  // Only the length is checked here, since the click draws its own length byte before the
  // characters.
  EXPECT_EQ(form.ED_EncryptionKey->Text().size(), 8u + 10u);
}

TEST_F(PageHandlersTest, CreateKeyButtonMakesANewKey) {
  TFM_Main& form = Start();
  SelectItem(*form.CB_EncryptionType, "WPA2-PSK(ASCII)");
  // The button makes a key for the kind currently chosen, WPA2 ASCII, from the newly queued bytes.
  h.secureRandom.Queue({10, 11, 12, 13, 14, 36, 37, 38, 39, 40, 0, 1, 2, 3, 4});
  form.IMG_CreateKeyBT->Click();
  EXPECT_EQ(form.ED_EncryptionKey->Text(), "ABCDEabcde01234");

  // Without an encryption there is no key to make.
  SelectItem(*form.CB_EncryptionType, "None");
  // Drawn counts the bytes consumed so far. An unchanged count proves that clicking under "None"
  // drew nothing.
  const std::size_t drawn = h.secureRandom.Drawn();
  form.IMG_CreateKeyBT->Click();
  EXPECT_EQ(form.ED_EncryptionKey->Text(), "");
  EXPECT_EQ(h.secureRandom.Drawn(), drawn);
  EXPECT_TRUE(h.dialogs.messages.empty());
}

TEST_F(PageHandlersTest, NoneHidesAndEmptiesTheKey) {
  TFM_Main& form = Start();
  // Enabling the button first makes its hidden state below the work of "None" rather than of the
  // layout.
  form.IMG_CreateKeyBT->SetEnabled(true);
  SelectItem(*form.CB_EncryptionType, "WEP Key(128 bits)");
  SelectItem(*form.CB_EncryptionType, "None");
  EXPECT_EQ(form.ED_EncryptionKey->Text(), "");
  EXPECT_FALSE(form.ED_EncryptionKey->Visible());
  EXPECT_FALSE(form.IMG_CreateKeyBT->Visible());
  for (TImage* help : {form.IMG_WEPKey64Help, form.IMG_WEPKey128Help, form.IMG_WPAKeyHexHelp,
                       form.IMG_WPAKeyASCHelp, form.IMG_WPA2KeyASCHelp})
    EXPECT_FALSE(help->Visible());
  // No key is required any more.
  EXPECT_TRUE(form.LeaveWirelessPage());
}

TEST_F(PageHandlersTest, CreateKeyButtonShowsOnlyWhenEnabled) {
  TFM_Main& form = Start();
  SelectItem(*form.CB_EncryptionType, "WEP Key(64 bits)");
  // Even with a key kind chosen, a disabled button stays hidden.
  EXPECT_FALSE(form.IMG_CreateKeyBT->Visible());  // disabled in the built-in layout
}

TEST_F(PageHandlersTest, LoadedSettingsShowTheModemsKey) {
  struct Case {
    const char* encryption;
    const char* key;
  };
  constexpr std::array<Case, 4> cases{{
      {"WEP Key(64 bits)", "0123456789"},
      {"WEP Key(128 bits)", "0123456789"},
      {"WPA-PSK(Hex)", "modem-passphrase"},
      {"WPA2-PSK(ASCII)", "modem-passphrase"},
  }};
  TFM_Main& form = Start();
  KvMCFPRequest2Edits& security = *Binders().wirelessSecurity;
  // Positions 3 and 4 of the security binder's variables hold the modem's values. The WEP kinds
  // show the first and the WPA kinds the second, as the cases expect.
  security.Variables().At(3).value = "0123456789";
  security.Variables().At(4).value = "modem-passphrase";
  for (const auto& [encryption, key] : cases) {
    SCOPED_TRACE(encryption);
    // Setting the index without UserSelect avoids running the handler through the combo box. It is
    // then called once with the form as sender.
    form.CB_EncryptionType->SetItemIndex(form.CB_EncryptionType->Items().IndexOf(encryption));
    const std::size_t drawn = h.secureRandom.Drawn();
    // With the form as sender the handler shows the loaded value instead of drawing a new key,
    // which the unchanged Drawn count confirms.
    form.CB_EncryptionTypeChange(&form);
    EXPECT_EQ(h.secureRandom.Drawn(), drawn);
    // The hex constraint filters what it cannot hold ("modem-passphrase" keeps its hex digits).
    if (std::string(encryption) == "WPA-PSK(Hex)") {
      EXPECT_EQ(form.ED_EncryptionKey->Text(), "deaae");
    } else {
      EXPECT_EQ(form.ED_EncryptionKey->Text(), key);
    }
  }
}

TEST_F(PageHandlersTest, KeyIsValidatedWhenTheWirelessPageIsLeft) {
  struct Case {
    const char* encryption;
    const char* key;
    const char* message;  // null: valid
  };
  // 63 characters is the longest ASCII WPA key accepted and 64 the first rejected.
  const std::string ascii63(63, 'k');
  const std::string ascii64(64, 'k');
  const std::array<Case, 15> cases{{
      {"WEP Key(64 bits)", "012345678", "Please enter a hex string whose length is 10!"},
      {"WEP Key(64 bits)", "0123456789", nullptr},
      {"WEP Key(64 bits)", "0123456789A", "Please enter a hex string whose length is 10!"},
      {"WPA-PSK(Hex)", "0123456",
       "Please enter a hex string whose length is equal to or more than 8!"},
      {"WPA-PSK(Hex)", "01234567", nullptr},
      {"WPA-PSK(Hex)", "0123456789ABCDEF0123456789ABCDEF", nullptr},
      {"WPA-PSK(Hex)", "0123456789ABCDEF0123456789ABCDEF0",
       "Please enter a hex string whose length is equal to or less than 32!"},
      {"WEP Key(128 bits)", "0123456789ABCDEF012345678",
       "Please enter a hex string whose length is 26!"},
      {"WEP Key(128 bits)", "0123456789ABCDEF0123456789", nullptr},
      {"WEP Key(128 bits)", "0123456789ABCDEF0123456789A",
       "Please enter a hex string whose length is 26!"},
      {"WPA2-PSK(ASCII)", "", "Empty value is not allowed!"},
      {"WPA2-PSK(ASCII)", "abcdefg",
       "Please enter a string whose length is equal to or more than 8!"},
      {"WPA2-PSK(ASCII)", "abcdefgh", nullptr},
      {"WPA-PSK(ASCII)", ascii63.c_str(), nullptr},
      {"WPA-PSK(ASCII)", ascii64.c_str(),
       "Please enter a string whose length is equal to or less than 63!"},
  }};
  TFM_Main& form = Start();
  for (const auto& [encryption, key, message] : cases) {
    SCOPED_TRACE(testing::Message() << encryption << " " << key);
    SelectItem(*form.CB_EncryptionType, encryption);
    form.ED_EncryptionKey->SetText(key);
    // Messages from the selection are cleared so that only those from leaving the page are
    // compared.
    h.dialogs.messages.clear();
    // Leaving succeeds exactly when the case expects no message.
    EXPECT_EQ(form.LeaveWirelessPage(), message == nullptr);
    EXPECT_EQ(Messages(), message ? Items{message} : Items{});
  }
}

TEST_F(PageHandlersTest, WithoutASecureSourceNoKeyIsMade) {
  TFM_Main& form = Start();
  // With no secure source the handler cannot make a key.
  form.Seams().secureRandom = nullptr;
  SelectItem(*form.CB_EncryptionType, "WEP Key(64 bits)");
  // The failure shows one "dslsetup" dialog and leaves the key empty.
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  EXPECT_EQ(h.dialogs.messages[0].caption, "dslsetup");
  EXPECT_EQ(form.ED_EncryptionKey->Text(), "");
  // Choosing no encryption needs no source.
  SelectItem(*form.CB_EncryptionType, "None");
  // "None" adds no second dialog, because it draws no bytes.
  EXPECT_EQ(h.dialogs.messages.size(), 1u);
}

}  // namespace
