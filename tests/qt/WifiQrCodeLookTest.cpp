#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <string>

#include "LookWindow.h"
#include "app/WifiQrCode.h"

namespace {

QRect Place(const TControl& control) {
  return QRect(control.Left(), control.Top(), control.Width(), control.Height());
}

// What a phone camera reads from `image`: the text of the one QR code zbarimg finds.
std::string Scan(const QImage& image) {
  QTemporaryDir folder;
  const QString file = folder.filePath("notice.png");
  if (!image.save(file)) return "(not saved)";
  QProcess zbar;
  zbar.start("zbarimg", {"--raw", "-q", "-Sdisable", "-Sqrcode.enable", file});
  if (!zbar.waitForFinished(20000) || zbar.exitCode() != 0) {
    return "(no code: " + zbar.readAllStandardError().toStdString() + ")";
  }
  std::string text = zbar.readAllStandardOutput().toStdString();
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// The notice page shows the wireless settings as a QR code beside the written ones; what the
// rendered page gives a reader is exactly the payload, whatever the SSID and key hold.
TEST(WifiQrCodeLookTest, TheRenderedNoticePageScansBackToTheSettings) {
  const struct Case {
    std::string ssid;
    std::string key;
    int encryption;
  } cases[] = {
      {"HomeNet", "correct horse battery staple", 6},
      {"back\\slash", "key\\with\\backslashes", 5},
      {"semi;colon", ";;;;;;;;", 6},
      {"com,ma", "a,b,c,d,e", 4},
      {"co:lon", "http://x:y", 6},
      {"quote\"d", "\"quoted key\"", 6},
      {"all \\;,:\" five", "\\;,:\" and more \\;,:\"", 6},
      {"Lab WEP", "0123456789", 1},
      {"Lab WEP 128", "0123456789ABCDEF0123456789", 2},
      // The longest SSID and key, every character escaped: the largest code the page draws.
      {std::string(32, ';'), std::string(63, '\\'), 6},
  };
  for (const Language& language : kLanguages) {
    LookWindow shipped(kProgramFolder, language.id, true);
    TFM_Main& form = shipped.Form();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(language.name) + " " + c.ssid + " / " + c.key);
      form.ED_SSID->SetText(c.ssid);
      form.ED_EncryptionKey->SetText(c.key);
      form.FillWirelessNotice(c.encryption);
      ASSERT_TRUE(form.IMG_WNoticeQRCode->Visible());
      const std::string expected = WifiQrPayload(WifiAuthenticationOf(c.encryption), c.ssid, c.key);
      EXPECT_EQ(Scan(shipped.Shot(11)), expected);
    }
  }
}

TEST(WifiQrCodeLookTest, AnOpenNetworkShowsNoCode) {
  LookWindow shipped(kProgramFolder, kLanguages[0].id, true);
  TFM_Main& form = shipped.Form();
  form.ED_SSID->SetText("HomeNet");
  form.ED_EncryptionKey->SetText("correct horse battery staple");
  form.FillWirelessNotice(6);
  ASSERT_TRUE(form.IMG_WNoticeQRCode->Visible());
  form.FillWirelessNotice(0);
  EXPECT_FALSE(form.IMG_WNoticeQRCode->Visible());
  EXPECT_TRUE(form.IMG_WNoticeQRCode->Picture().Empty());
  EXPECT_EQ(Scan(shipped.Shot(11)).rfind("(no code", 0), 0u);
}

// The code has its own place on the page: it covers none of the other pictures and fields the
// page shows, and its quiet zone stays inside that place.
TEST(WifiQrCodeLookTest, TheCodeLiesBesideEverythingElseOnThePage) {
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.name);
    LookWindow shipped(kProgramFolder, language.id, true);
    TFM_Main& form = shipped.Form();
    form.ED_SSID->SetText(std::string(32, ';'));
    form.ED_EncryptionKey->SetText(std::string(63, '\\'));
    for (const int encryption : {0, 1, 6}) {
      form.FillWirelessNotice(encryption);
      const QRect code = Place(*form.IMG_WNoticeQRCode);
      const QImage picture =
          QImage::fromData(form.IMG_WNoticeQRCode->Picture().Bytes().data(),
                           static_cast<int>(form.IMG_WNoticeQRCode->Picture().Bytes().size()));
      if (encryption != 0) {
        EXPECT_LE(picture.width(), code.width());
        EXPECT_LE(picture.height(), code.height());
      }
      const TPanel& page = *form.PL_WirelessNoticeDlg;
      for (int i = 0; i < page.ControlCount(); ++i) {
        const TControl& other = *page.Controls(i);
        if (&other == form.IMG_WNoticeQRCode || &other == form.IMG_WirelessNoticeDlgBG ||
            !other.Visible()) {
          continue;
        }
        EXPECT_FALSE(Place(other).intersects(code)) << other.Name();
      }
    }
  }
}

}  // namespace
