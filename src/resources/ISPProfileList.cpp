/*
 * Parses a provider list file into ISPProfile records and fills country and provider drop-downs
 * from them. A line starting with '@' sets the current country; blank lines and lines starting
 * with ';' or '#' are skipped. Every other line is a comma-separated record: name, protocol,
 * encapsulation, VPI, VCI and an optional MTU. Protocol and encapsulation can be checked against
 * the caller's option lists. A bad line raises an ApplicationErrors entry as a KvError with the
 * code -(5000 + entry).
 */
#include "resources/ISPProfileList.h"

#include <cstdio>
#include <limits>
#include <utility>

#include "common/KvError.h"
#include "resources/MessageCatalogue.h"
#include "text/TextUtils.h"
#include "ui/TComboBox.h"

namespace {

// Lines arrive in pieces of at most this many characters, as through a 1024-byte line buffer.
constexpr std::size_t kLinePiece = 1023;

// Added as the last choice of both drop-downs.
const char* const kOther = "Other";

// Reads the next piece of a line, its line end included when it fits; false at the end of file.
bool ReadPiece(std::FILE* file, std::string& piece) {
  piece.clear();
  int c = 0;
  // A line longer than 1023 characters is split into several pieces. Each piece counts as its own
  // line number and is parsed on its own; for example, a 1500-character line yields a piece of
  // 1023 and then one of 477 plus its line end.
  while (piece.size() < kLinePiece && (c = std::fgetc(file)) != EOF) {
    piece.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !piece.empty();
}

// An optional sign and decimal digits within 32 bits; an empty field means "not given" (-1).
bool ParseNumberField(const std::string& field, std::int32_t& value) {
  if (field.empty()) {
    value = -1;
    return true;
  }
  std::size_t i = 0;
  const bool negative = field[0] == '-';
  if (field[0] == '+' || field[0] == '-') ++i;
  if (i == field.size()) return false;
  std::int64_t number = 0;
  for (; i < field.size(); ++i) {
    if (field[i] < '0' || field[i] > '9') return false;
    number = number * 10 + (field[i] - '0');
    // Stopping at max+1 keeps the 64-bit accumulator from overflowing on long digit strings. It
    // still lets "-2147483648" through, while "+2147483648" is rejected after the sign is applied.
    if (number > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return false;
  }
  number = negative ? -number : number;
  if (number > std::numeric_limits<std::int32_t>::max()) return false;
  value = static_cast<std::int32_t>(number);
  return true;
}

// The list's errors carry the catalogue text; a translation may also name the file and line.
KvError ListError(int entry, const std::string& path, int lineNumber) {
  std::string text = ApplicationErrors.Text(static_cast<std::size_t>(entry));
  text = ReplaceAll(text, "[FILENAME]", path);
  text = ReplaceAll(text, "[LINENO]", std::to_string(lineNumber));
  // The code matches the one ApplicationError gives for the same entry.
  return KvError(text, -(5000 + entry));
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

ISPProfileList::ISPProfileList(LabelCheck protocolKnown, LabelCheck encapsulationKnown)
    : protocolKnown_(std::move(protocolKnown)),
      encapsulationKnown_(std::move(encapsulationKnown)) {}

void ISPProfileList::Load(const std::string& path) {
  // The profiles are cleared first, so a file that cannot be opened leaves the list empty.
  profiles_.clear();
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "r"));
  if (!file) throw ListError(3, path, 0);

  std::string country;
  std::string piece;
  int lineNumber = 0;
  while (ReadPiece(file.get(), piece)) {
    ++lineNumber;
    const std::string line = Trim(piece);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '@') {
      country = Trim(line.substr(1));
      continue;
    }
    // Provider lines before the first '@' line are dropped without an error.
    if (country.empty()) continue;  // providers without a country have nowhere to go
    AddProviderLine(country, line, path, lineNumber);
  }
}

void ISPProfileList::AddProviderLine(const std::string& country, const std::string& line,
                                     const std::string& path, int lineNumber) {
  std::vector<std::string> fields;
  SplitTrimmed(line, fields, ',');
  // Fewer than five fields, or an empty name, counts as a format error. An empty protocol or
  // encapsulation is allowed and skips its check.
  if (fields.size() < 5 || fields[0].empty()) throw ListError(4, path, lineNumber);

  auto profile = std::make_unique<ISPProfile>();
  profile->country = country;
  profile->name = fields[0];
  profile->protocol = fields[1];
  profile->encapsulation = fields[2];
  // A check runs only when one was given; the default constructor leaves both checks empty.
  if (!profile->protocol.empty() && protocolKnown_ && !protocolKnown_(profile->protocol)) {
    throw ListError(5, path, lineNumber);
  }
  if (!profile->encapsulation.empty() && encapsulationKnown_ &&
      !encapsulationKnown_(profile->encapsulation)) {
    throw ListError(5, path, lineNumber);
  }
  // When there is no sixth field, the MTU parses as empty and becomes -1.
  const std::string noMTU;
  if (!ParseNumberField(fields[3], profile->VPI) || !ParseNumberField(fields[4], profile->VCI) ||
      !ParseNumberField(fields.size() > 5 ? fields[5] : noMTU, profile->MTU)) {
    throw ListError(5, path, lineNumber);
  }
  // The profile is stored only after every check has passed, so a line that raises an error adds
  // nothing.
  profiles_.push_back(std::move(profile));
}

void ISPProfileList::FillCountries(TComboBox& countries) const {
  countries.Items().Clear();
  const std::string* previous = nullptr;
  for (const auto& profile : profiles_) {
    // Only neighbouring duplicates are removed. Because each record takes the latest '@' country,
    // a file with the sections A, B, A lists A twice.
    if (previous != nullptr && *previous == profile->country) continue;
    countries.Items().Add(profile->country);
    previous = &profile->country;
  }
  countries.Items().Add(kOther);
  // Index 0 selects the first country, or "Other" when no profiles were loaded.
  countries.SetItemIndex(0);
}

void ISPProfileList::FillProviders(const TComboBox& countries, TComboBox& providers) const {
  const std::string country = countries.Text();
  providers.Items().Clear();
  for (const auto& profile : profiles_) {
    if (profile->country == country) providers.Items().Add(profile->name);
  }
  providers.Items().Add(kOther);
  providers.SetItemIndex(0);
}

const ISPProfile* ISPProfileList::Find(const std::string& country, const std::string& name) const {
  for (const auto& profile : profiles_) {
    if (profile->country == country && profile->name == name) return profile.get();
  }
  return nullptr;
}
