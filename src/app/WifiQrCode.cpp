/*
 * Turns an encryption option value into an authentication kind and builds the WIFI: text a QR code
 * carries, with the five special characters escaped in the SSID and the key.
 */
#include "app/WifiQrCode.h"

namespace {

std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\' || c == ';' || c == ',' || c == ':' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

WifiAuthentication WifiAuthenticationOf(int encryption) {
  switch (encryption) {
    case 1:
    case 2:
      return WifiAuthentication::Wep;
    case 4:
    case 5:
    case 6:
      return WifiAuthentication::Wpa;
    default:
      return WifiAuthentication::Open;
  }
}

// For Wpa, SSID "a;b" and key "k" this gives WIFI:T:WPA;S:a\;b;P:k;; where the final ';' closes
// the record.
std::string WifiQrPayload(WifiAuthentication authentication, const std::string& ssid,
                          const std::string& key) {
  std::string payload = "WIFI:T:";
  switch (authentication) {
    case WifiAuthentication::Wep:
      payload += "WEP";
      break;
    case WifiAuthentication::Wpa:
      payload += "WPA";
      break;
    case WifiAuthentication::Open:
      payload += "nopass";
      break;
  }
  payload += ";S:" + Escaped(ssid) + ';';
  if (authentication != WifiAuthentication::Open) payload += "P:" + Escaped(key) + ';';
  return payload + ';';
}
