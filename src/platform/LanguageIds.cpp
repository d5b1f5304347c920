/*
 * Maps an ISO 639 code, or the language part of a locale name, to an id through a fixed table.
 * Anything unknown gives kLanguageNeutral.
 */
#include "platform/LanguageIds.h"

#include <string>

namespace platform {

namespace {

struct IsoCode {
  std::string_view code;
  std::uint16_t id;
};

// Aliases share one id, as "he" and "iw" do. Look-up is linear and the first match wins.
constexpr std::array<IsoCode, 48> kIsoCodes{{
    {"af", 54}, {"sq", 28}, {"ar", 1},  {"eu", 45}, {"be", 35}, {"bg", 2},  {"ca", 3},  {"zh", 4},
    {"hr", 26}, {"cs", 5},  {"da", 6},  {"nl", 19}, {"en", 9},  {"et", 37}, {"fo", 56}, {"fa", 41},
    {"fi", 11}, {"fr", 12}, {"de", 7},  {"el", 8},  {"he", 13}, {"iw", 13}, {"hu", 14}, {"is", 15},
    {"id", 33}, {"in", 33}, {"it", 16}, {"ja", 17}, {"ko", 18}, {"lv", 38}, {"lt", 39}, {"nb", 20},
    {"nn", 20}, {"no", 20}, {"pl", 21}, {"pt", 22}, {"ro", 24}, {"mo", 24}, {"ru", 25}, {"sr", 26},
    {"sk", 27}, {"sl", 36}, {"es", 10}, {"sv", 29}, {"th", 30}, {"tr", 31}, {"vi", 42}, {"bs", 26},
}};

}  // namespace

std::uint16_t PrimaryLanguageOfIso639(std::string_view code) {
  std::string lower(code);
  for (auto& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  for (const auto& [iso, id] : kIsoCodes) {
    if (iso == lower) return id;
  }
  return kLanguageNeutral;
}

std::uint16_t PrimaryLanguageOfLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const auto end = locale.find_first_of("_.@");
  return PrimaryLanguageOfIso639(locale.substr(0, end));
}

}  // namespace platform
