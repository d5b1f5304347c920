#pragma once

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "ProgramFolderFixture.h"
#include "app/TFM_Main.h"
#include "hostnet/RecordingHostNetwork.h"
#include "platform/DocumentHandlers.h"
#include "platform/InterfaceList.h"
#include "platform/SystemPrivateProfile.h"
#include "platform/fake/FixedSystemFacts.h"
#include "platform/fake/RecordingDialogs.h"
#include "platform/fake/RecordingProcesses.h"
#include "platform/fake/ScriptedSecureRandom.h"
#include "platform/fake/VirtualEventLoop.h"
#include "resources/MessageCatalogue.h"

inline constexpr std::uint16_t kEnglishId = 9 | (1 << 10);
inline constexpr std::uint16_t kFrenchId = 12 | (1 << 10);
inline constexpr std::uint16_t kGermanId = 7 | (1 << 10);
inline constexpr std::uint16_t kSerbianId = 26 | (3 << 10);

// A headless main window on a throw-away program folder, in virtual time, with recorded dialogs
// and a fixed system language.
class MainWindowHarness {
 public:
  MainWindowHarness() = default;
  ~MainWindowHarness() {
    form.reset();
    // The catalogues are process-wide; the next test starts from the built-in texts.
    for (MessageCatalogue* catalogue :
         {&CommonErrors, &MCFPErrors, &MCFPMessages, &ApplicationErrors, &ApplicationMessages}) {
      catalogue->RestoreBuiltIn();
    }
  }

  // `Form` is the main window or a test's variant of it.
  template <class Form = TFM_Main>
  TFM_Main& Start(std::vector<std::string> arguments = {},
                  const std::string& executable = "dslsetup") {
    MainWindowSeams seams{dialogs,       facts, profile,          processes,
                          &secureRandom, &host, &documentHandlers};
    seams.datagrams = datagrams;
    seams.icmp = icmp;
    seams.http = http;
    form = std::make_unique<Form>(application, seams, folder.ExecutablePath(executable),
                                  std::move(arguments));
    return *form;
  }

  // Pages visible now, in page order.
  std::vector<int> VisiblePages() const {
    std::vector<int> visible;
    for (int page = 0; page < TFM_Main::kPageCount; ++page) {
      if (form->Page(page)->Visible()) visible.push_back(page);
    }
    return visible;
  }

  ProgramFolderFixture folder;
  platform::VirtualEventLoop loop;
  platform::RecordingDialogs dialogs;
  platform::FixedSystemFacts facts;
  platform::SystemPrivateProfile profile;
  platform::RecordingProcesses processes;
  platform::ScriptedSecureRandom secureRandom;
  // One wired card at 192.168.1.10 beside the loopback.
  platform::FixedInterfaceList interfaces{
      {{0x13, 0xC0A8010A, 0xC0A801FF, 0, 0xFFFFFF00}, {0x15, 0x7F000001, 0, 0, 0xFF000000}}};
  RecordingHostNetwork host{facts, interfaces, &std::cout};
  platform::FixedDocumentHandlers documentHandlers;
  TApplication application{loop, &dialogs};
  // The network seams the page work uses; none unless a test gives them.
  platform::DatagramNetwork* datagrams = nullptr;
  platform::IcmpNetwork* icmp = nullptr;
  platform::HttpClient* http = nullptr;
  std::unique_ptr<TFM_Main> form;
};
