#pragma once

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QtTestApp.h"
#include "app/TFM_Main.h"
#include "mcfp/MCFPTables.h"
#include "platform/fake/RecordingDialogs.h"
#include "platform/posix/PosixProcesses.h"
#include "platform/posix/PosixSystemFacts.h"
#include "platform/posix/PrivateProfileFile.h"
#include "resources/MessageCatalogue.h"
#include "ui/TApplication.h"
#include "ui/qt/QtWindow.h"

// The program folder the build draws next to dslsetup, and the one shipped in the sources
// without pictures (the built-in look).
inline const std::string kProgramFolder = DSLSETUP_PROGRAM_DIR;
inline const std::string kSourceFolder = DSLSETUP_SOURCE_DIR "/data";

struct Language {
  const char* name;
  std::uint16_t id;
};
inline constexpr Language kLanguages[] = {{"English", 9 | (1 << 10)}, {"German", 7 | (1 << 10)}};

// The keys of section "UI Settings" of a settings file.
using Settings = std::map<std::string, std::string>;

inline Settings ReadUISettings(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  Settings settings;
  bool inSection = false;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      inSection = line == "[UI Settings]";
    } else if (inSection && line.find('=') != std::string::npos) {
      settings[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
    }
  }
  return settings;
}

// The main window without the page work that talks to the modem.
class NavigationOnlyMain : public TFM_Main {
 public:
  using TFM_Main::TFM_Main;
  void EnterISPPage() override {}
  void LeaveISPPage() override {}
  void EnterCompletionPage() override {}
};

// The wizard's window on a program folder, in the language of `id`, rendered offscreen.
class LookWindow {
 public:
  // `navigationOnly` leaves out the page work that talks to the modem (discovery, applying).
  LookWindow(const std::string& programFolder, std::uint16_t id, bool navigationOnly = false,
             std::vector<std::string> arguments = {}) {
    TestApplication();
    facts_.languageId = id;
    window_ = std::make_unique<QtWindow>(argc_, argv_);
    application_ = std::make_unique<TApplication>(window_->Loop(), &window_->Dialogs());
    window_->Attach(*application_);
    const MainWindowSeams seams{dialogs_, facts_, profile_, processes_};
    const std::string program = programFolder + "/dslsetup";
    if (navigationOnly) {
      form_ = new NavigationOnlyMain(*application_, seams, program, arguments);
    } else {
      form_ = new TFM_Main(*application_, seams, program, arguments);
    }
    form_->Show();
  }
  ~LookWindow() {
    delete form_;
    application_.reset();
    window_.reset();
    for (MessageCatalogue* catalogue :
         {&CommonErrors, &MCFPErrors, &MCFPMessages, &ApplicationErrors, &ApplicationMessages}) {
      catalogue->RestoreBuiltIn();
    }
    // Start-up shortens the shared option lists by position; the next window starts afresh.
    ResetSharedOptionLists();
  }
  LookWindow(const LookWindow&) = delete;
  LookWindow& operator=(const LookWindow&) = delete;

  TFM_Main& Form() { return *form_; }
  const platform::RecordingDialogs& Dialogs() const { return dialogs_; }
  platform::RecordingDialogs& Dialogs() { return dialogs_; }
  QtRenderer& Renderer() { return window_->Renderer(); }
  // The widget of a control, rendered.
  QWidget* WidgetOf(const TComponent& component) { return window_->Renderer().WidgetOf(component); }

  QImage Shot(int page) {
    form_->ShowPage(page);
    QWidget* widget = window_->Renderer().WidgetOf(*form_);
    QApplication::processEvents();
    return widget->grab().toImage();
  }

 private:
  int argc_ = 1;
  char name_[9] = "dslsetup";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QtWindow> window_;
  std::unique_ptr<TApplication> application_;
  platform::RecordingDialogs dialogs_;
  platform::FixedSystemFacts facts_;
  platform::PrivateProfileFile profile_;
  platform::RecordingProcesses processes_;
  TFM_Main* form_ = nullptr;
};
