#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/KvError.h"

// A numbered table of texts: the built-in English table until a language's file replaces it.
class MessageCatalogue {
 public:
  constexpr explicit MessageCatalogue(std::span<const std::string_view> builtIn)
      : builtIn_(builtIn) {}

  // Entry `n` of the loaded table; past its end (or before any load) the built-in text of that
  // number; past both the empty text.
  std::string Text(std::size_t n) const;
  // Number of entries the program refers to (the built-in table's size).
  std::size_t BuiltInCount() const { return builtIn_.size(); }
  // Entries of the table in force (the loaded one, or the built-in one).
  std::size_t Count() const { return loaded_.empty() ? builtIn_.size() : loaded_.size(); }

  // Replaces the whole table; an empty table restores the built-in texts.
  void Replace(std::vector<std::string> table) { loaded_ = std::move(table); }
  void RestoreBuiltIn() { loaded_.clear(); }

 private:
  std::span<const std::string_view> builtIn_;
  std::vector<std::string> loaded_;
};

// The five process-wide catalogues; the language folder's files "common.err", "mcfp.err",
// "mcfp.msg", "application.err" and "application.msg" replace them.
extern MessageCatalogue CommonErrors;
extern MessageCatalogue MCFPErrors;
extern MessageCatalogue MCFPMessages;
extern MessageCatalogue ApplicationErrors;
extern MessageCatalogue ApplicationMessages;

// Replaces the catalogue's table with the non-blank lines of the file at `path` ("\r\n" and "\n"
// escapes become line breaks). A missing, unreadable or all-blank file leaves it unchanged.
// Never raises.
void LoadCatalogue(MessageCatalogue& catalogue, const std::string& path);

// The whole content of a file, byte for byte. Raises CommonErrors entry 18 (code -18) when the
// file cannot be read or is empty.
std::string ReadWholeFile(const std::string& path);

// Errors with the current text of an error catalogue's entry `n`.
KvError CommonError(int n);       // code -n
KvError MCFPError(int n);         // code -(1000 + n)
KvError ApplicationError(int n);  // code -(5000 + n)
