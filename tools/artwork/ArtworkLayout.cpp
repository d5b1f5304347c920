/*
 * Reads the line-based layout file into a Layout of pages and the shared row of page buttons.
 * ReadLayout splits each line into whitespace-separated words and dispatches on the first word.
 * "page" starts a new LayoutPage. "pagebutton" goes to the shared list. Every other record is
 * appended to the most recent page, so a page line must come first. ParseItem and Attributes split
 * the trailing words into key=value attributes and bare flags. Any malformed line aborts the whole
 * read with a LayoutError that names the line number.
 */
#include "ArtworkLayout.h"

#include <algorithm>
#include <fstream>
#include <sstream>

// Returns `fallback` when the key was never given; a key given as "key=" yields an empty string,
// not the fallback.
std::string LayoutItem::Attribute(const std::string& key, const std::string& fallback) const {
  const auto it = attributes.find(key);
  return it == attributes.end() ? fallback : it->second;
}

// Linear search over the flags in file order; a flag repeated on a line still counts once here.
bool LayoutItem::Has(const std::string& flag) const {
  return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

namespace {

// Splits on any run of whitespace, so tabs and repeated spaces separate words too and a line of
// blanks yields no words.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream stream(line);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// Parses a whole word as an int or throws LayoutError. Out-of-range and non-numeric words are both
// caught and reported the same way.
int Number(const std::string& word, int lineNo) {
  std::size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(word, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // A partial parse is rejected: "12px" parses 12 with used == 2, which differs from the size 4,
  // so it throws.
  if (used == 0 || used != word.size()) {
    throw LayoutError("line " + std::to_string(lineNo) + ": '" + word + "' is not a number");
  }
  return value;
}

// Records that carry a name and a place: <kind> <name> <l> <t> <w> <h> ...
bool HasNameAndPlace(const std::string& kind) {
  return kind == "field" || kind == "caption" || kind == "note" || kind == "button" ||
         kind == "place" || kind == "pagebutton";
}

// Expects words to be non-empty; ReadLayout guarantees this. Example: "field IP 400 160 200 24
// caption=ip.caption shown" gives name "IP", place (400,160) sized 200x24, attribute caption, and
// flag "shown". "group 24 152 300 24 text=x" has no name, so its four numbers start at word 1.
LayoutItem ParseItem(const std::vector<std::string>& words, int lineNo) {
  LayoutItem item;
  item.kind = words[0];
  std::size_t next = 1;
  if (HasNameAndPlace(item.kind)) {
    // A named kind needs six words (kind, name and four numbers); an unnamed kind needs five.
    if (words.size() < 6) {
      throw LayoutError("line " + std::to_string(lineNo) + ": name and place expected");
    }
    item.name = words[1];
    next = 2;
  } else if (words.size() < 5) {
    throw LayoutError("line " + std::to_string(lineNo) + ": place expected");
  }
  item.place = QRect(Number(words[next], lineNo), Number(words[next + 1], lineNo),
                     Number(words[next + 2], lineNo), Number(words[next + 3], lineNo));
  for (std::size_t i = next + 4; i < words.size(); ++i) {
    const auto equals = words[i].find('=');
    if (equals == std::string::npos) {
      item.flags.push_back(words[i]);
    } else {
      // Splits at the first '=', so the value may itself contain '='. A repeated key keeps its
      // last value.
      item.attributes[words[i].substr(0, equals)] = words[i].substr(equals + 1);
    }
  }
  return item;
}

// Same split as the tail of ParseItem, but flags go to the caller's vector, which is appended to
// rather than cleared.
std::map<std::string, std::string> Attributes(const std::vector<std::string>& words,
                                              std::size_t from, std::vector<std::string>& flags) {
  std::map<std::string, std::string> attributes;
  for (std::size_t i = from; i < words.size(); ++i) {
    const auto equals = words[i].find('=');
    if (equals == std::string::npos) {
      flags.push_back(words[i]);
    } else {
      attributes[words[i].substr(0, equals)] = words[i].substr(equals + 1);
    }
  }
  return attributes;
}

}  // namespace

Layout ReadLayout(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw LayoutError("cannot read " + path);
  Layout layout;
  int lineNo = 0;
  for (std::string line; std::getline(file, line);) {
    ++lineNo;
    const auto words = Words(line);
    // Only a first word beginning with '#' marks a comment; a '#' later on a line is kept as an
    // ordinary word.
    if (words.empty() || words[0][0] == '#') continue;
    const std::string& kind = words[0];
    const auto where = [&] { return "line " + std::to_string(lineNo) + ": "; };
    if (kind == "page") {
      if (words.size() < 3) throw LayoutError(where() + "page <stem> <phase> expected");
      LayoutPage page;
      page.stem = words[1];
      // "-" means no highlighted phase; any other word must be a number.
      page.phase = words[2] == "-" ? -1 : Number(words[2], lineNo);
      std::vector<std::string> flags;
      const auto attributes = Attributes(words, 3, flags);
      page.buttons = std::find(flags.begin(), flags.end(), "buttons") != flags.end();
      // Defaults: art "none" and the page's own stem as the text prefix.
      page.art = attributes.count("art") ? attributes.at("art") : "none";
      page.texts = attributes.count("texts") ? attributes.at("texts") : page.stem;
      layout.pages.push_back(page);
      continue;
    }
    // Page buttons belong to the whole layout, so they are accepted even before the first page.
    if (kind == "pagebutton") {
      layout.pageButtons.push_back(ParseItem(words, lineNo));
      continue;
    }
    if (layout.pages.empty()) throw LayoutError(where() + kind + " before the first page");
    LayoutPage& page = layout.pages.back();
    if (kind == "variant") {
      if (words.size() < 2) throw LayoutError(where() + "variant <picture> expected");
      std::vector<std::string> flags;
      const auto attributes = Attributes(words, 2, flags);
      // A variant starts from the page's art and texts as read from the page line, and its own
      // attributes override them.
      LayoutVariant variant{words[1], page.art, page.texts};
      if (attributes.count("art")) variant.art = attributes.at("art");
      if (attributes.count("texts")) variant.texts = attributes.at("texts");
      page.variants.push_back(variant);
    } else if (kind == "set") {
      if (words.size() < 3) throw LayoutError(where() + "set <key> <value> expected");
      LayoutItem item;
      item.kind = kind;
      item.name = words[1];
      // Finds the third word after the end of the key's first occurrence in the raw line, so the
      // value keeps its inner spacing. "set A.B x  y" stores "x  y".
      const auto valueStart = line.find(words[2], line.find(words[1]) + words[1].size());
      item.value = line.substr(valueStart);
      // getline leaves a trailing carriage return on lines with CRLF endings, so it is stripped
      // here along with trailing spaces.
      while (!item.value.empty() && (item.value.back() == ' ' || item.value.back() == '\r')) {
        item.value.pop_back();
      }
      page.items.push_back(item);
    } else if (HasNameAndPlace(kind) || kind == "group" || kind == "aside") {
      page.items.push_back(ParseItem(words, lineNo));
    } else {
      throw LayoutError(where() + "unknown record '" + kind + "'");
    }
  }
  return layout;
}
