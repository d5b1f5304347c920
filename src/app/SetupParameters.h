#pragma once

#include <cstdint>
#include <string>

#include "platform/PrivateProfile.h"

// The product settings of section "Setup Parameters" of a language's settings file. Times are
// in seconds.
struct SetupParameters {
  std::string AppliedModules = "DSL-X530N:DSL,WAP";
  bool EnableDiffQIG = true;
  bool EnableLocalDHCP = false;
  bool UseDSLConnectionTableEx = false;
  bool CheckHWLinkByCmpNEQDSLLink = false;
  std::int32_t ProtocolSupport = 0;
  std::int32_t WPAKeySupport = 0;
  bool PPPDisconnectBeforeReset = false;
  std::int32_t CheckEthStatusWaitTime = 0;
  std::int32_t DefaultTimeout = 1;
  std::int32_t DiscoverTimeout = 5;
  std::int32_t CheckHWLinkTimeout = 3;
  std::int32_t DSLSetTimeout = 3;
  std::int32_t StaticIPSetTimeout = 3;
  std::int32_t PPPSetTimeout = 3;
  std::int32_t WirelessSetTimeout = 3;
  std::int32_t VOIPSetTimeout = 3;
  std::int32_t ConfigSaveTimeout = 30;
  std::int32_t ConfigSavedWaitTime = 30;
  std::int32_t ResetWaitTime = 30;
  std::int32_t CheckSWLinkStatusTimes = 3;
  std::int32_t CheckSWLinkStatusInterval = 10;
  std::string InternetTestIPAddresses;
  std::string TechniqueSupportURL = "https://www.example.com/support";
  std::string ExitGotoURL;
};

inline constexpr const char* kSetupParametersSection = "Setup Parameters";

// The file named by DSLSETUP_SETUP_OVERRIDES, empty when it is not set: a demo or test points
// the wizard at its own time-outs and Internet test addresses there, leaving the language
// folder's settings file as an installation ships it.
std::string SetupOverridesFromEnvironment();

// Fills `parameters` from the section of the file at `iniPath`; a missing file, section or key
// and an integer that does not convert give the default. Then each key present in the same
// section of `overridesPath` (when not empty) replaces the value read.
void ReadSetupParameters(SetupParameters& parameters, platform::PrivateProfile& profile,
                         const std::string& iniPath,
                         const std::string& overridesPath = SetupOverridesFromEnvironment());

// The modules of `model` in an AppliedModules text ("M1:DSL;M2:DSL,WAP,VOIP"), empty when the
// model is not accepted. Models compare without regard to case, trimmed.
std::string FindModules(const std::string& appliedModules, const std::string& model);

// An integer setting: decimal, or hexadecimal after "0x", "0X" or "$", optionally signed.
// False when the text does not convert to a 32-bit integer.
bool ParseSettingInteger(const std::string& text, std::int32_t& value);
