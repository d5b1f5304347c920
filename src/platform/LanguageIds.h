#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace platform {

// Windows primary language ids (the low 10 bits of a language id).
struct PrimaryLanguage {
  std::string_view name;
  std::uint16_t id;
};

// Croatian and Serbian share one id.
inline constexpr std::array<PrimaryLanguage, 43> kPrimaryLanguages{{
    {"Afrikaans", 54},  {"Albanian", 28},  {"Arabic", 1},      {"Basque", 45},
    {"Belarusian", 35}, {"Bulgarian", 2},  {"Catalan", 3},     {"Chinese", 4},
    {"Croatian", 26},   {"Czech", 5},      {"Danish", 6},      {"Dutch", 19},
    {"English", 9},     {"Estonian", 37},  {"Faeroese", 56},   {"Farsi", 41},
    {"Finnish", 11},    {"French", 12},    {"German", 7},      {"Greek", 8},
    {"Hebrew", 13},     {"Hungarian", 14}, {"Icelandic", 15},  {"Indonesian", 33},
    {"Italian", 16},    {"Japanese", 17},  {"Korean", 18},     {"Latvian", 38},
    {"Lithuanian", 39}, {"Neutral", 0},    {"Norwegian", 20},  {"Polish", 21},
    {"Portuguese", 22}, {"Romanian", 24},  {"Russian", 25},    {"Serbian", 26},
    {"Slovak", 27},     {"Slovenian", 36}, {"Spanish", 10},    {"Swedish", 29},
    {"Thai", 30},       {"Turkish", 31},   {"Vietnamese", 42},
}};

inline constexpr std::uint16_t kLanguageNeutral = 0;
// The sub-language bits of SUBLANG_DEFAULT, as a full language id carries them.
inline constexpr std::uint16_t kSubLanguageDefault = 1 << 10;

// The primary id of an ISO 639 language code ("de", "nb", "iw"); Neutral for an unknown code.
std::uint16_t PrimaryLanguageOfIso639(std::string_view code);
// The primary id of a POSIX locale name such as "pt_BR.UTF-8@euro"; Neutral for "C", "POSIX",
// the empty name and unknown languages.
std::uint16_t PrimaryLanguageOfLocale(std::string_view locale);

}  // namespace platform
