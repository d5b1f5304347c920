/*
 * Keeps the fixed list of known language folders with their primary language ids, in main menu
 * order, and hands it out as a read-only span over static storage that stays valid for the whole
 * run.
 */
#include "app/LanguageTable.h"

#include <array>

namespace {

// Croatian and Serbian share one identifier; the later entry decides.
constexpr std::array<LanguageEntry, 43> kLanguages{{
    {"Afrikaans", 0x36},  {"Albanian", 0x1C},  {"Arabic", 0x01},     {"Basque", 0x2D},
    {"Belarusian", 0x23}, {"Bulgarian", 0x02}, {"Catalan", 0x03},    {"Chinese", 0x04},
    {"Croatian", 0x1A},   {"Czech", 0x05},     {"Danish", 0x06},     {"Dutch", 0x13},
    {"English", 0x09},    {"Estonian", 0x25},  {"Faeroese", 0x38},   {"Farsi", 0x29},
    {"Finnish", 0x0B},    {"French", 0x0C},    {"German", 0x07},     {"Greek", 0x08},
    {"Hebrew", 0x0D},     {"Hungarian", 0x0E}, {"Icelandic", 0x0F},  {"Indonesian", 0x21},
    {"Italian", 0x10},    {"Japanese", 0x11},  {"Korean", 0x12},     {"Latvian", 0x26},
    {"Lithuanian", 0x27}, {"Neutral", 0x00},   {"Norwegian", 0x14},  {"Polish", 0x15},
    {"Portuguese", 0x16}, {"Romanian", 0x18},  {"Russian", 0x19},    {"Serbian", 0x1A},
    {"Slovak", 0x1B},     {"Slovenian", 0x24}, {"Spanish", 0x0A},    {"Swedish", 0x1D},
    {"Thai", 0x1E},       {"Turkish", 0x1F},   {"Vietnamese", 0x2A},
}};

}  // namespace

// A lookup by id finds two entries for 0x1A.
std::span<const LanguageEntry> LanguageTable() {
  return kLanguages;
}
