#pragma once

#include <QRect>
#include <QString>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// One line of the layout file: a record kind, the control it names, its place and its
// attributes (key=value) and flags (single words).
struct LayoutItem {
  std::string kind;
  std::string name;
  QRect place;
  std::map<std::string, std::string> attributes;
  std::vector<std::string> flags;
  std::string value;  // the rest of a "set" line

  std::string Attribute(const std::string& key, const std::string& fallback = "") const;
  bool Has(const std::string& flag) const;
};

struct LayoutVariant {
  std::string picture;
  std::string art;
  std::string texts;
};

struct LayoutPage {
  std::string stem;
  int phase = -1;  // -1: no phase highlighted
  bool buttons = false;
  std::string art;
  std::string texts;
  std::vector<LayoutVariant> variants;
  std::vector<LayoutItem> items;

  std::string Background() const { return "IMG_" + stem + "DlgBG"; }
};

struct Layout {
  std::vector<LayoutItem> pageButtons;  // Exit, Back, Next: name is the role
  std::vector<LayoutPage> pages;
};

class LayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the layout file; raises LayoutError naming the line of the first fault.
Layout ReadLayout(const std::string& path);
