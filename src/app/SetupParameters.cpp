/*
 * Reads the wizard's product settings from one INI section into SetupParameters, starting from the
 * struct's defaults and then laying an optional overrides file over them. Every read goes through
 * PrivateProfile::GetString with the same section and buffer size. Integer and flag fields change
 * only when the text converts; a text field takes whatever a present key holds. The file also
 * parses integer settings and finds a model's modules in the AppliedModules list.
 */
#include "app/SetupParameters.h"

#include <cstdlib>
#include <vector>

#include "text/NumberText.h"
#include "text/TextUtils.h"

namespace {

constexpr std::size_t kValueBuffer = 4096;

}  // namespace

// `value` is written only on success, so a failed conversion leaves the caller's value untouched.
bool ParseSettingInteger(const std::string& text, std::int32_t& value) {
  std::int64_t read = 0;
  if (!TryParseIntegerText(text, read, {.bits = 32, .blanks = Blanks::kNone})) return false;
  value = static_cast<std::int32_t>(read);
  return true;
}

namespace {

// Reads every key present in the file over the value `parameters` holds; a key that is missing
// or an integer that does not convert leaves it.
void ReadOver(SetupParameters& parameters, platform::PrivateProfile& profile,
              const std::string& iniPath) {
  // Integers and flags read with an empty default; only text fields pass their current value as
  // the default.
  const auto read = [&](const char* key, const std::string& defaultValue = {}) {
    return profile.GetString(kSetupParametersSection, key, defaultValue, kValueBuffer, iniPath);
  };
  // a key present with an empty value gives the empty text, only a missing one the default
  const auto text = [&](const char* key, std::string& field) { field = read(key, field); };
  const auto integer = [&](const char* key, std::int32_t& field) {
    std::int32_t value = 0;
    if (ParseSettingInteger(read(key), value)) field = value;
  };
  // Any integer other than 0 turns the flag on, "2" and "-1" as much as "1"; a word such as "true"
  // does not convert and leaves the flag as it was.
  const auto boolean = [&](const char* key, bool& field) {
    std::int32_t value = 0;
    if (ParseSettingInteger(read(key), value)) field = value != 0;
  };

  text("AppliedModules", parameters.AppliedModules);
  boolean("EnableDiffQIG", parameters.EnableDiffQIG);
  boolean("EnableLocalDHCP", parameters.EnableLocalDHCP);
  boolean("UseDSLConnectionTableEx", parameters.UseDSLConnectionTableEx);
  boolean("CheckHWLinkByCmpNEQDSLLink", parameters.CheckHWLinkByCmpNEQDSLLink);
  integer("ProtocolSupport", parameters.ProtocolSupport);
  integer("WPAKeySupport", parameters.WPAKeySupport);
  boolean("PPPDisconnectBeforeReset", parameters.PPPDisconnectBeforeReset);
  integer("CheckEthStatusWaitTime", parameters.CheckEthStatusWaitTime);
  integer("DefaultTimeout", parameters.DefaultTimeout);
  integer("DiscoverTimeout", parameters.DiscoverTimeout);
  integer("CheckHWLinkTimeout", parameters.CheckHWLinkTimeout);
  integer("DSLSetTimeout", parameters.DSLSetTimeout);
  integer("StaticIPSetTimeout", parameters.StaticIPSetTimeout);
  integer("PPPSetTimeout", parameters.PPPSetTimeout);
  integer("WirelessSetTimeout", parameters.WirelessSetTimeout);
  integer("VOIPSetTimeout", parameters.VOIPSetTimeout);
  integer("ConfigSaveTimeout", parameters.ConfigSaveTimeout);
  integer("ConfigSavedWaitTime", parameters.ConfigSavedWaitTime);
  integer("ResetWaitTime", parameters.ResetWaitTime);
  integer("CheckSWLinkStatusTimes", parameters.CheckSWLinkStatusTimes);
  integer("CheckSWLinkStatusInterval", parameters.CheckSWLinkStatusInterval);
  text("InternetTestIPAddresses", parameters.InternetTestIPAddresses);
  text("TechniqueSupportURL", parameters.TechniqueSupportURL);
  text("ExitGotoURL", parameters.ExitGotoURL);
}

}  // namespace

// The variable's value is returned as it is, with no check that the file exists.
std::string SetupOverridesFromEnvironment() {
  const char* path = std::getenv("DSLSETUP_SETUP_OVERRIDES");
  return path != nullptr ? path : "";
}

void ReadSetupParameters(SetupParameters& parameters, platform::PrivateProfile& profile,
                         const std::string& iniPath, const std::string& overridesPath) {
  // Reset first, so an object reused for a second read keeps nothing from the first.
  parameters = SetupParameters();
  ReadOver(parameters, profile, iniPath);
  // The overrides go through the same ReadOver, so only keys present there change a value.
  if (!overridesPath.empty()) ReadOver(parameters, profile, overridesPath);
}

// Entries split on ';' and trimmed; the first entry whose name before ':' matches wins. Example:
// with "DSL-X530N:DSL,WAP" and model " dsl-x530n " the result is "DSL,WAP".
std::string FindModules(const std::string& appliedModules, const std::string& model) {
  std::vector<std::string> entries;
  SplitTrimmed(appliedModules, entries, ';');
  const std::string wanted = Trim(model);
  for (const auto& entry : entries) {
    if (SameText(Trim(TextBefore(entry, ":", "")), wanted)) return TextAfter(entry, ":", "");
  }
  return {};
}
