#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LookWindow.h"

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

QImage Decode(const TPicture& picture) {
  const auto& bytes = picture.Bytes();
  return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
}

bool IsInput(const TControl& control) {
  return control.Is<TCustomEdit>() || control.Is<TComboBox>() || control.Is<TListBox>() ||
         (control.Is<TPanel>() && control.Name().rfind("PL_", 0) == 0);
}

QRect Place(const TControl& control) {
  return QRect(control.Left(), control.Top(), control.Width(), control.Height());
}

// Every control of every page lies inside the window, and no two input controls of a page
// overlap, whichever of them the page work shows.
void ExpectPagesFit(TFM_Main& form, const std::string& where) {
  for (int page = 0; page < TFM_Main::kPageCount; ++page) {
    const TPanel* panel = form.Page(page);
    std::vector<const TControl*> inputs;
    for (int i = 0; i < panel->ControlCount(); ++i) {
      const TControl& control = *panel->Controls(i);
      EXPECT_TRUE(QRect(0, 0, 720, 480).contains(Place(control)))
          << where << ": " << control.Name() << " leaves the window";
      if (IsInput(control)) inputs.push_back(&control);
    }
    for (std::size_t a = 0; a < inputs.size(); ++a) {
      for (std::size_t b = a + 1; b < inputs.size(); ++b) {
        EXPECT_FALSE(Place(*inputs[a]).intersects(Place(*inputs[b])))
            << where << ": " << inputs[a]->Name() << " overlaps " << inputs[b]->Name();
      }
    }
  }
}

// Mean difference per channel between `picture` and `ground` cut at `place` moved by (dx, dy).
double Difference(const QImage& picture, const QImage& ground, const QRect& place, int dx, int dy) {
  const QImage cut = ground.copy(place.translated(dx, dy)).convertToFormat(QImage::Format_RGB32);
  const QImage lit = picture.convertToFormat(QImage::Format_RGB32);
  double sum = 0;
  for (int y = 0; y < lit.height(); ++y) {
    for (int x = 0; x < lit.width(); ++x) {
      const QRgb a = lit.pixel(x, y);
      const QRgb b = cut.pixel(x, y);
      sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
             std::abs(qBlue(a) - qBlue(b));
    }
  }
  return sum / (3.0 * lit.width() * lit.height());
}

// The picture a button lies on: a picture of its page that holds its whole place (the USB
// driver help holds its button), else the page's background.
const TImage* GroundOf(const TImage& button) {
  const TWinControl* page = button.Parent();
  const TImage* ground = nullptr;
  for (int i = 0; i < page->ControlCount(); ++i) {
    const auto* picture = page->Controls(i)->As<TImage>();
    if (!picture || picture == &button || EndsWith(picture->Name(), "BT")) continue;
    if (picture->Picture().Empty() || !Place(*picture).contains(Place(button))) continue;
    if (EndsWith(picture->Name(), "DlgBG")) {
      if (!ground) ground = picture;
    } else {
      ground = picture;
    }
  }
  return ground;
}

TEST(PageLookTest, EveryPictureOfTheUISettingsLoadsAndFillsItsControl) {
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.name);
    const std::string folder = kProgramFolder + "/Language/" + language.name + "/";
    const Settings settings = ReadUISettings(folder + "dslsetup.ini");
    ASSERT_GT(settings.size(), 100u);
    for (const auto& [key, file] : settings) {
      const bool icon = EndsWith(key, ".Icon");
      if (!EndsWith(key, ".Picture") && !icon) continue;
      const QImage image(QString::fromStdString(folder + file));
      ASSERT_FALSE(image.isNull()) << key << " names " << file << ", which does not load";
      if (icon) continue;
      const std::string name = key.substr(0, key.size() - 8);
      EXPECT_EQ(image.width(), std::stoi(settings.at(name + ".Width"))) << key;
      EXPECT_EQ(image.height(), std::stoi(settings.at(name + ".Height"))) << key;
    }
  }
}

TEST(PageLookTest, PagesStayInsideTheWindowWithoutOverlappingFields) {
  {
    LookWindow builtIn(kSourceFolder, kLanguages[0].id);
    ExpectPagesFit(builtIn.Form(), "built-in");
  }
  for (const Language& language : kLanguages) {
    LookWindow shipped(kProgramFolder, language.id);
    ASSERT_TRUE(shipped.Dialogs().messages.empty()) << language.name;
    ExpectPagesFit(shipped.Form(), language.name);
  }
}

// Screen readers get the words the pictures hold from the hints: every page background (and
// its variants), every field and every picture button has one in both languages.
TEST(PageLookTest, UISettingsGiveHintsToEveryPageFieldAndButton) {
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.name);
    const Settings settings =
        ReadUISettings(kProgramFolder + "/Language/" + language.name + "/dslsetup.ini");
    LookWindow shipped(kProgramFolder, language.id);
    int named = 0;
    for (int page = 0; page < TFM_Main::kPageCount; ++page) {
      const TPanel* panel = shipped.Form().Page(page);
      for (int i = 0; i < panel->ControlCount(); ++i) {
        const TControl& control = *panel->Controls(i);
        const bool picture =
            control.Is<TImage>() &&
            (EndsWith(control.Name(), "BT") || control.Name().find("DlgBG") != std::string::npos);
        if (!picture && !IsInput(control)) continue;
        const auto hint = settings.find(control.Name() + ".Hint");
        EXPECT_TRUE(hint != settings.end() && !hint->second.empty()) << control.Name();
        EXPECT_FALSE(control.Hint().empty()) << control.Name();
        ++named;
      }
    }
    EXPECT_GE(named, 15 + 10 + 11 * 3 + 30) << "pages, variants, buttons and fields";
  }
}

// A lit button is the resting button of the background, brighter: it matches the background
// best exactly at its own place, not a few pixels beside it.
TEST(PageLookTest, EveryButtonLiesWhereTheBackgroundDrawsIt) {
  for (const Language& language : kLanguages) {
    LookWindow shipped(kProgramFolder, language.id);
    int buttons = 0;
    for (int page = 0; page < TFM_Main::kPageCount; ++page) {
      const TPanel* panel = shipped.Form().Page(page);
      for (int i = 0; i < panel->ControlCount(); ++i) {
        const auto* button = panel->Controls(i)->As<TImage>();
        // The key creation button stands on its own: the background leaves its place empty.
        if (!button || !EndsWith(button->Name(), "BT") || button->Name() == "IMG_CreateKeyBT") {
          continue;
        }
        SCOPED_TRACE(std::string(language.name) + " " + button->Name());
        const TImage* ground = GroundOf(*button);
        ASSERT_NE(ground, nullptr);
        const QImage lit = Decode(button->Picture());
        const QImage background = Decode(ground->Picture());
        const QRect place = Place(*button).translated(-Place(*ground).topLeft());
        ASSERT_EQ(lit.size(), place.size());
        const double atPlace = Difference(lit, background, place, 0, 0);
        for (int dy = -3; dy <= 3; ++dy) {
          for (int dx = -3; dx <= 3; ++dx) {
            if (dx == 0 && dy == 0) continue;
            if (!QRect(QPoint(0, 0), background.size()).contains(place.translated(dx, dy))) {
              continue;
            }
            EXPECT_LT(atPlace, Difference(lit, background, place, dx, dy))
                << "matches better moved by " << dx << "," << dy;
          }
        }
        ++buttons;
      }
    }
    EXPECT_GE(buttons, 11 * 3 + 8) << language.name;
  }
}

// Shows the controls the page work would show for one state of a page.
void Show(TFM_Main& form, std::initializer_list<const char*> names, bool visible = true) {
  for (const char* name : names) form.Control(name)->SetVisible(visible);
}

void CopyPicture(TFM_Main& form, const char* from, const char* to) {
  form.Control(to)->As<TImage>()->Picture().Assign(form.Control(from)->As<TImage>()->Picture());
}

// Renders every page of every language, and the pages' other states, as PNG files: the tour of
// the README is the English set. They land in DSLSETUP_PAGE_IMAGES, or pages/ of the build.
TEST(PageLookTest, RendersEveryPageOfEveryLanguage) {
  const char* target = std::getenv("DSLSETUP_PAGE_IMAGES");
  const std::string root = target ? target : kProgramFolder + "/pages";
  for (const Language& language : kLanguages) {
    const std::string folder = root + "/" + language.name + "/";
    std::filesystem::create_directories(folder);
    LookWindow shipped(kProgramFolder, language.id);
    TFM_Main& form = shipped.Form();
    const auto save = [&](int page, const std::string& state) {
      const QImage shot = shipped.Shot(page);
      ASSERT_EQ(shot.size(), QSize(720, 480));
      // The header band of the background is there: the page has its picture.
      EXPECT_LT(qGray(shot.pixel(8, 8)), 80) << language.name << " page " << page;
      char number[4];
      std::snprintf(number, sizeof number, "%02d", page);
      const std::string name = std::string(number) + "-" + TFM_Main::PageName(page) + state;
      EXPECT_TRUE(shot.save(QString::fromStdString(folder + name + ".png")));
    };
    form.CB_Language->SetVisible(true);
    for (int page = 0; page < TFM_Main::kPageCount; ++page) save(page, "");

    Show(form, {"IMG_InstallUSBDriverHelp"});
    form.CB_ConnectionType->SetItemIndex(1);
    save(2, "-USB");
    CopyPicture(form, "IMG_EthernetLinkHelpDlgBGforUSB", "IMG_EthernetLinkHelpDlgBG");
    save(3, "-USB");
    CopyPicture(form, "IMG_ADSLLinkHelpDlgBGforUSB", "IMG_ADSLLinkHelpDlgBG");
    save(4, "-USB");
    Show(form, {"IMG_DSLProtocol", "CB_DSLProtocol", "IMG_DSLEncapulation", "CB_DSLEncapulation",
                "IMG_DSLVPI", "ED_DSLVPI", "IMG_DSLVCI", "ED_DSLVCI", "IMG_DSLMTU", "ED_DSLMTU",
                "IMG_OtherISPHelp"});
    save(6, "-Other");
    Show(form, {"ED_EncryptionKey", "IMG_WPA2KeyASCHelp", "IMG_CreateKeyBT"});
    form.ED_EncryptionKey->SetText("correct horse battery staple");
    save(10, "-WPA2");
    form.ED_SSID->SetText("HomeNet");
    form.FillWirelessNotice(6);
    save(11, "-WPA2");
    CopyPicture(form, "IMG_InstallCompleteDlgBGforBridge", "IMG_InstallCompleteDlgBG");
    save(14, "-Bridge");
  }
}

}  // namespace
