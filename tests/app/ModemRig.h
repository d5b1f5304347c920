#pragma once
// The main window against the modem simulator on the in-memory network, in virtual time, with
// in-memory pings and a scripted HTTP client.

#include <memory>
#include <string>
#include <vector>

#include "MainWindowHarness.h"
#include "ModemSim.h"
#include "mcfp/KvMCFPClient.h"
#include "mcfp/MCFPTables.h"
#include "platform/fake/FakeHttpClient.h"
#include "platform/fake/MemoryIcmpNetwork.h"
#include "platform/fake/MemoryNetwork.h"

// The settings every rig starts from: two test addresses that only the in-memory peers see.
// A test's own lines come first, so they win over these.
inline const std::string kRigSetupParameters =
    "AppliedModules=DSL-X530N:DSL,WAP;DSL-X700V:DSL,WAP,VOIP;DSL-X100:DSL\n"
    "InternetTestIPAddresses=192.0.2.10;198.51.100.20\n";

class ModemRig {
 public:
  // `seed` drives the network's faults.
  explicit ModemRig(std::uint32_t seed = 1) : network(h.loop, seed) {
    ResetSharedOptionLists();
    DefaultMCFPDevice() = {};
    h.datagrams = &network;
    h.icmp = &icmp;
    h.http = &http;
  }
  ~ModemRig() {
    // The window owns the clients whose sockets live on the networks below.
    h.form.reset();
    modems.clear();
    ResetSharedOptionLists();
  }

  // Writes the language folder (`settings`: lines of "Setup Parameters" that override the rig's
  // defaults) and starts the window.
  TFM_Main& Start(const std::string& settings = {},
                  const std::string& ispList = "@Land\nProvider, PPPoE, LLC, 8, 35\n",
                  const std::string& uiSettings = {}) {
    h.folder.LanguageDef("English").Language("English");
    h.folder.Write("Language/English/isplist.txt", ispList);
    h.folder.Write(
        "Language/English/dslsetup.ini",
        "[Setup Parameters]\n" + settings + kRigSetupParameters + "[UI Settings]\n" + uiSettings);
    return h.Start();
  }

  // A modem on the segment; the first one takes the MCFP port of 127.0.0.1, later ones other
  // loopback addresses.
  ModemSim& AddModem(ModemSimOptions options = {}) {
    options.address.host = platform::kLoopbackHost + static_cast<std::uint32_t>(modems.size());
    modems.push_back(std::make_unique<ModemSim>(h.loop, network, std::move(options)));
    return *modems.back();
  }
  ModemSim& Modem() { return *modems.front(); }

  // Runs `work` and returns the code it raised (0 when it raised nothing).
  template <class Work>
  int CodeOf(Work work) {
    try {
      work();
    } catch (const KvError& error) {
      lastError = error.what();
      return error.Code();
    }
    return 0;
  }

  MainWindowHarness h;
  platform::MemoryNetwork network;
  platform::MemoryIcmpNetwork icmp{h.loop};
  platform::FakeHttpClient http;
  std::vector<std::unique_ptr<ModemSim>> modems;
  std::string lastError;
};
