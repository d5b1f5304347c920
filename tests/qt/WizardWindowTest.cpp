// The whole wizard in its window, walked with the mouse and the keyboard as a person walks the
// demo: the shipped program folder, the real Qt event loop, the modem simulator as a separate
// program on loopback UDP and a web server on loopback for the Internet test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "QtTestApp.h"
#include "SavedModemState.h"
#include "ScopedVariable.h"
#include "TempFolder.h"
#include "app/TFM_Main.h"
#include "hostnet/RecordingHostNetwork.h"
#include "mcfp/KvMCFPClient.h"
#include "mcfp/MCFPTables.h"
#include "platform/DocumentHandlers.h"
#include "platform/InterfaceList.h"
#include "platform/posix/CurlHttpClient.h"
#include "platform/posix/OpenSSLSecureRandom.h"
#include "platform/posix/PosixIcmpNetwork.h"
#include "platform/posix/PosixProcesses.h"
#include "platform/posix/PosixSystemFacts.h"
#include "platform/posix/PrivateProfileFile.h"
#include "platform/posix/UdpNetwork.h"
#include "resources/MessageCatalogue.h"
#include "ui/qt/QtWindow.h"

namespace {

// Hang guards only: every step normally takes a fraction of these.
constexpr int kStartMs = 10000;
constexpr int kPageMs = 60000;

// Answers every message box with its OK button as it opens, keeping its text.
class MessageBoxReader {
 public:
  MessageBoxReader() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible() || !box->button(QMessageBox::Ok)) return;
      texts.push_back(box->text().toStdString());
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    timer_.start();
  }
  std::vector<std::string> texts;

 private:
  QTimer timer_;
};

class WizardWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    // The Internet test goes straight to the loopback web server, never through a proxy.
    for (const char* proxy : {"http_proxy", "https_proxy", "all_proxy", "ALL_PROXY"})
      proxies_.push_back(std::make_unique<ScopedVariable>(proxy, std::nullopt));

    // The demo's simulator (scripts/run.sh), saving its configuration where the test reads it;
    // its reset is shorter than the shortened wait after it.
    modem_ = std::make_unique<ChildProcess>(std::vector<std::string>{MODEMSIM_PATH,
                                                                     "--host",
                                                                     "127.0.0.1",
                                                                     "--port",
                                                                     "0",
                                                                     "--line-vpi",
                                                                     "8",
                                                                     "--line-vci",
                                                                     "35",
                                                                     "--isp-protocol",
                                                                     "3",
                                                                     "--isp-encapsulation",
                                                                     "1",
                                                                     "--isp-user",
                                                                     "user@isp",
                                                                     "--isp-password",
                                                                     "secret",
                                                                     "--reset-time",
                                                                     "200",
                                                                     "--state",
                                                                     folder_.Path("modem.state")});
    const auto ready = modem_->ReadLine(kStartMs);
    ASSERT_TRUE(ready && ready->starts_with("READY 127.0.0.1 ")) << ready.value_or("(nothing)");
    std::istringstream words(*ready);
    std::string word, host, port;
    words >> word >> host >> port;

    folder_.Write("index.html", "The Internet, as far as this test goes.\n");
    web_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"python3", "-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
                                 "--directory", folder_.Path("")},
        true);
    const auto serving = web_->ReadLine(kStartMs);
    ASSERT_TRUE(serving && serving->find(" port ") != std::string::npos)
        << serving.value_or("(nothing)");
    const std::string webPort = serving->substr(serving->find(" port ") + 6);
    webAddress_ = "127.0.0.1:" + webPort.substr(0, webPort.find(' '));

    // Short waits, and time-outs of the transfers long enough for a busy machine; the Internet
    // test's address is the web server alone, so it is the HTTP GET that must reach it.
    const std::string overrides = folder_.Write(
        "setup.ini", "[Setup Parameters]\nInternetTestIPAddresses=" + webAddress_ +
                         "\nDiscoverTimeout=1\nConfigSavedWaitTime=1\nResetWaitTime=1\n"
                         "CheckSWLinkStatusInterval=1\nDefaultTimeout=5\n");
    target_ = std::make_unique<ScopedVariable>("DSLSETUP_MCFP_TARGET", host + ":" + port);
    overrides_ = std::make_unique<ScopedVariable>("DSLSETUP_SETUP_OVERRIDES", overrides);
    loopback_ = std::make_unique<ScopedVariable>("DSLSETUP_LOOPBACK_ONLY", "1");
    ResetSharedOptionLists();
    DefaultMCFPDevice() = {};

    window_ = std::make_unique<QtWindow>(argc_, argv_);
    application_ = std::make_unique<TApplication>(window_->Loop(), &window_->Dialogs());
    window_->Attach(*application_);
    datagrams_ = std::make_unique<platform::UdpNetwork>(window_->Loop());
    facts_.processId = static_cast<std::uint32_t>(::getpid());
    MainWindowSeams seams{window_->Dialogs(), facts_,        profile_,          processes_,
                          &secureRandom_,     &hostNetwork_, &documentHandlers_};
    seams.datagrams = datagrams_.get();
    seams.icmp = &icmp_;
    seams.http = &http_;
    form_ = new TFM_Main(*application_, seams, DSLSETUP_PROGRAM_DIR "/dslsetup", {});
    ASSERT_FALSE(application_->Terminated());
    form_->Show();
    widget_ = window_->Renderer().WidgetOf(*form_);
    ASSERT_NE(widget_, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget_));
  }

  void TearDown() override {
    delete form_;
    application_.reset();
    window_.reset();
    for (MessageCatalogue* catalogue :
         {&CommonErrors, &MCFPErrors, &MCFPMessages, &ApplicationErrors, &ApplicationMessages}) {
      catalogue->RestoreBuiltIn();
    }
    ResetSharedOptionLists();
  }

  template <class Widget = QWidget>
  Widget* Find(const std::string& name) {
    return widget_->findChild<Widget*>(QString::fromStdString(name));
  }
  // The one page on show, -1 for none, -2 for more than one.
  int Page() {
    int shown = -1;
    for (int page = 0; page < TFM_Main::kPageCount; ++page) {
      QWidget* panel = Find(TFM_Main::PageName(page));
      if (panel && panel->isVisible()) shown = shown == -1 ? page : -2;
    }
    return shown;
  }
  bool Reaches(int page) {
    return QTest::qWaitFor([&] { return Page() == page; }, kPageMs);
  }

  // The mouse onto the picture button through its page's background (it shows while the mouse
  // is over it), then a click.
  void Press(const std::string& name) {
    TControl* button = form_->Control(name);
    ASSERT_NE(button, nullptr) << name;
    QWidget* background = nullptr;
    for (int page = 0; page < TFM_Main::kPageCount && !background; ++page) {
      if (button->Parent() == form_->Page(page)) background = Find("IMG_" + Stem(page) + "DlgBG");
    }
    ASSERT_NE(background, nullptr) << name;
    // From a corner of the page: a move to where the mouse already is moves nothing.
    QTest::mouseMove(background, QPoint(1, 1));
    QTest::mouseMove(background, QPoint(button->Left() + button->Width() / 2,
                                        button->Top() + button->Height() / 2));
    QWidget* target = Find(name);
    ASSERT_NE(target, nullptr) << name;
    ASSERT_TRUE(QTest::qWaitFor([&] { return target->isVisible(); }, kStartMs))
        << name << " stays hidden under the mouse";
    QTest::mouseClick(target, Qt::LeftButton);
  }
  void Next() { Press("IMG_" + Stem(Page()) + "DlgNextBT"); }

  // A click into the box, everything in it selected, then the keys.
  void Type(const std::string& name, const std::string& text) {
    auto* edit = Find<QLineEdit>(name);
    ASSERT_NE(edit, nullptr) << name;
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, kStartMs)) << name;
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QString::fromStdString(text));
    ASSERT_EQ(edit->text().toStdString(), text) << name;
  }

  // Opens the list with a click and clicks the item.
  void Choose(const std::string& name, const std::string& item) {
    auto* box = Find<QComboBox>(name);
    ASSERT_NE(box, nullptr) << name;
    const int index = box->findText(QString::fromStdString(item));
    ASSERT_GE(index, 0) << name << " has no item " << item;
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, kStartMs)) << name;
    const QPoint row = list->visualRect(box->model()->index(index, 0)).center();
    // A freshly opened list ignores a release for a double-click interval, so that the click
    // that opened it chooses nothing: the item is clicked until the list takes it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          if (list->isVisible()) QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
          return !list->isVisible();
        },
        kStartMs))
        << name;
    ASSERT_EQ(box->currentText().toStdString(), item) << name;
  }

  static std::string Stem(int page) {
    const std::string name = TFM_Main::PageName(page);
    return name.substr(3, name.size() - 6);  // without "PL_" and "Dlg"
  }

  // The web server's log line of the first request it answered.
  std::string FirstRequest() {
    while (const auto line = web_->ReadLine(kStartMs)) {
      if (line->find("\"GET ") != std::string::npos) return *line;
    }
    return "(no request)";
  }

  // The main menu to the account page: the quick installation, Ethernet, the modem found, the
  // provider chosen from the shipped list.
  void WalkToAccountPage() {
    ASSERT_EQ(Page(), 0);
    Press("IMG_QuickInstallBT");
    ASSERT_TRUE(Reaches(1));
    Next();
    ASSERT_TRUE(Reaches(2));
    Choose("CB_ConnectionType", "Ethernet");
    Next();
    ASSERT_TRUE(Reaches(3));
    Next();
    ASSERT_TRUE(Reaches(4));
    Next();  // the search for the modem runs on page 5
    ASSERT_TRUE(Reaches(6)) << "stopped on page " << Page();
    Choose("CB_CountrySelector", "Australia");
    Choose("CB_ISPSelector", "iiNet");
    Next();
    ASSERT_TRUE(Reaches(8)) << "stopped on page " << Page();
  }
  // The account typed in, the wireless switched on, up to the wireless page.
  void EnterAccount(const std::string& password) {
    Type("ED_PPPUsername", "user@isp");
    Type("ED_PPPPassword", password);
    Type("ED_PPPConfirmPassword", password);
    Next();
    ASSERT_TRUE(Reaches(9)) << "stopped on page " << Page();
    Choose("CB_WRadio", "Enabled");
    Next();
    ASSERT_TRUE(Reaches(10)) << "stopped on page " << Page();
  }
  // From the page to note the wireless settings down through the settings written, saved and
  // checked on page 13.
  void Apply() {
    ASSERT_TRUE(Reaches(11)) << "stopped on page " << Page();
    Next();
  }
  ModemValues SavedByModem() { return SavedChanges(TempFolder::Read(folder_.Path("modem.state"))); }

  TempFolder folder_;
  std::vector<std::unique_ptr<ScopedVariable>> proxies_;
  std::unique_ptr<ScopedVariable> target_, overrides_, loopback_;
  std::unique_ptr<ChildProcess> modem_, web_;
  std::string webAddress_;

  int argc_ = 1;
  char name_[9] = "dslsetup";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QtWindow> window_;
  std::unique_ptr<TApplication> application_;
  std::unique_ptr<platform::UdpNetwork> datagrams_;
  platform::FixedSystemFacts facts_;
  platform::PrivateProfileFile profile_;
  platform::RecordingProcesses processes_;
  platform::OpenSSLSecureRandom secureRandom_;
  platform::FixedInterfaceList interfaces_{{{0x13, 0xC0A8010A, 0xC0A801FF, 0, 0xFFFFFF00}}};
  RecordingHostNetwork hostNetwork_{facts_, interfaces_};
  platform::FixedDocumentHandlers documentHandlers_;
  platform::PosixIcmpNetwork icmp_;
  platform::CurlHttpClient http_;
  TFM_Main* form_ = nullptr;
  QWidget* widget_ = nullptr;
};

// The README's walk of the demo: the quick installation, the provider chosen from the shipped
// list, the PPP account typed in, the wireless name typed in and a key made, and the links come
// up; the Internet test reaches the web server.
TEST_F(WizardWindowTest, TheDemoWalkReachesTheEndWithTheEnteredValuesSaved) {
  MessageBoxReader messages;
  ASSERT_NO_FATAL_FAILURE(WalkToAccountPage());
  ASSERT_NO_FATAL_FAILURE(EnterAccount("secret"));
  Type("ED_SSID", "Korvan");
  Choose("CB_EncryptionType", "WEP Key(128 bits)");
  Press("IMG_CreateKeyBT");
  const std::string key = Find<QLineEdit>("ED_EncryptionKey")->text().toStdString();
  EXPECT_EQ(key.size(), 26u) << key;
  Next();
  ASSERT_TRUE(Reaches(11)) << "stopped on page " << Page();
  EXPECT_EQ(Find<QLineEdit>("ED_WNoticeSSID")->text().toStdString(), "Korvan");
  EXPECT_EQ(Find<QLineEdit>("ED_WNoticeEncryptionKey")->text().toStdString(), key);
  ASSERT_NO_FATAL_FAILURE(Apply());
  ASSERT_TRUE(Reaches(14)) << "stopped on page " << Page();
  EXPECT_EQ(messages.texts, std::vector<std::string>{});

  Press("IMG_InstallCompleteDlgOKBT");
  EXPECT_TRUE(QTest::qWaitFor([&] { return application_->Terminated(); }, kPageMs));

  EXPECT_NE(FirstRequest().find("\"GET / HTTP/1.1\" 200"), std::string::npos);
  EXPECT_EQ(
      SavedByModem(),
      (ModemValues{{106, "user@isp"}, {107, "secret"}, {99, "Korvan"}, {233, key}, {234, "2"}}));
}

// A password the provider does not take: the PPP link stays down after the apply, the message
// box says so, and the walk is back on the account page, where the right password completes it.
TEST_F(WizardWindowTest, AWrongPasswordBringsTheWalkBackToTheAccountPage) {
  MessageBoxReader messages;
  ASSERT_NO_FATAL_FAILURE(WalkToAccountPage());
  ASSERT_NO_FATAL_FAILURE(EnterAccount("wrong"));
  Next();
  ASSERT_NO_FATAL_FAILURE(Apply());
  ASSERT_TRUE(Reaches(8)) << "stopped on page " << Page();
  EXPECT_EQ(messages.texts, std::vector<std::string>{ApplicationErrors.Text(14)});
  EXPECT_EQ(SavedByModem(), (ModemValues{{106, "user@isp"}, {107, "wrong"}}));

  ASSERT_NO_FATAL_FAILURE(EnterAccount("secret"));
  Next();
  ASSERT_NO_FATAL_FAILURE(Apply());
  ASSERT_TRUE(Reaches(14)) << "stopped on page " << Page();
  EXPECT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(SavedByModem(), (ModemValues{{106, "user@isp"}, {107, "secret"}}));
}

}  // namespace
