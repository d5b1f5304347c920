/*
 * Turns the hand-written value texts of the "UI Settings" section into integers, charset numbers,
 * booleans, unescaped text and comma lists, using the text helpers with the blank and prefix rules
 * the header gives for each syntax.
 */
#include "resources/UISettingsValues.h"

#include <iterator>
#include <string_view>

#include "text/NumberText.h"
#include "text/TextUtils.h"

namespace {

// Same order as the charset numbers below.
constexpr std::string_view kCharsetNames[] = {
    "ANSI",   "DEFAULT", "SYMBOL", "MAC",        "SHIFTJIS",   "HANGEUL", "JOHAB",
    "GB2312", "BIG5",    "GREEK",  "TURKISH",    "VIETNAMESE", "HEBREW",  "ARABIC",
    "BALTIC", "RUSSIAN", "THAI",   "EASTEUROPE", "OEM"};
// These values pair with kCharsetNames by index, and the static_assert keeps the two tables the
// same length.
constexpr int kCharsetValues[] = {0,   1,   2,   77,  128, 129, 130, 134, 136, 161,
                                  162, 163, 177, 178, 186, 204, 222, 238, 255};
static_assert(std::size(kCharsetNames) == std::size(kCharsetValues));

}  // namespace

int LenientInteger(const std::string& text) {
  return LeadingInteger32(text, Blanks::kSpacesAndTabs);
}

int StrictInteger(const std::string& text) {
  return static_cast<int>(
      ParseIntegerText(text, {.bits = 32, .blanks = Blanks::kSpacesAndTabs, .bareXPrefix = true}));
}

// A text that matches no name (a negative index) is read as a number. For example, "204abc" gives
// 204.
int CharsetValue(const std::string& text) {
  const int index = IndexInTable(kCharsetNames, text, false);
  return index >= 0 ? kCharsetValues[index] : LenientInteger(text);
}

bool BooleanValue(const std::string& text) {
  return SameText(text, "true");
}

std::string ApplyEscapes(const std::string& text) {
  // "\\r\\n" must be replaced first. Replacing "\\n" first would turn the pair into a literal
  // "\\r" followed by LF.
  return ReplaceAll(ReplaceAll(text, "\\r\\n", "\r\n"), "\\n", "\n");
}

std::vector<std::string> CommaList(const std::string& text) {
  std::vector<std::string> pieces;
  SplitTrimmed(text, pieces, ',');
  return pieces;
}
