#pragma once

#include <set>
#include <string>
#include <vector>

namespace platform {

// Which document types the desktop can open: the wizard offers to install a PDF reader only
// where none is set up.
class DocumentHandlers {
 public:
  virtual ~DocumentHandlers() = default;
  // Whether the desktop has a default application for documents of `mimeType`.
  virtual bool HasDefaultApplication(const std::string& mimeType) = 0;
};

// The handled types of a given set, for tests; records every question.
class FixedDocumentHandlers : public DocumentHandlers {
 public:
  bool HasDefaultApplication(const std::string& mimeType) override {
    queries.push_back(mimeType);
    return handled.count(mimeType) != 0;
  }

  std::set<std::string> handled;
  std::vector<std::string> queries;
};

}  // namespace platform
