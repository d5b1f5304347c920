#pragma once
// The typical PPPoE run as a user clicks it: the power, cable and line pages, the provider
// "Provider" of "Land", the PPP account, a WPA2 passphrase, the key reminder and the completion
// page. It stops where the wizard leaves the expected path, so runs on a bad segment can use it.

#include <cstdint>
#include <map>
#include <string>

#include "WizardDriver.h"

// What the user enters on the typical run, by the modem's variable ids.
inline const std::map<std::uint8_t, std::string> kTypicalRunEntries = {
    {50, "8"},         {51, "35"},      {52, "3"},      {53, "1"},  {54, "1400"},
    {106, "user@isp"}, {107, "secret"}, {99, "Korvan"}, {234, "6"}, {235, "passphrase12"}};

inline void TypicalRun(WizardDriver& d) {
  const auto next = [&](int page) {
    if (!d.On(page)) return false;
    d.Next();
    return true;
  };
  for (int page : {0, 1, 3, 4}) {
    if (!next(page)) return;
  }
  if (!d.On(6)) return;
  d.Select("CB_CountrySelector", "Land");
  d.Select("CB_ISPSelector", "Provider");
  if (!next(6) || !d.On(8)) return;
  d.Type("ED_PPPUsername", "user@isp");
  d.Type("ED_PPPPassword", "secret");
  d.Type("ED_PPPConfirmPassword", "secret");
  if (!next(8) || !d.On(10)) return;
  d.Type("ED_SSID", "Korvan");
  d.Select("CB_EncryptionType", "WPA2-PSK(ASCII)");
  d.Type("ED_EncryptionKey", "passphrase12");
  d.Next();
  if (d.Page() == 11) d.Next();
  if (d.Page() == 14) d.Next();
}
