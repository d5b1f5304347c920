#include "resources/MessageCatalogue.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "text/TextUtils.h"

namespace {

// Texts were read with a buffer of 1024 bytes: a longer line arrives in pieces of 1023.
constexpr std::size_t kMaxLinePiece = 1023;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> ReadFile(const std::string& path) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  std::string content;
  char buffer[8192];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) content.append(buffer, got);
  if (std::ferror(file.get())) return std::nullopt;
  return content;
}

bool IsBlankLine(std::string_view line) {
  return Trim(line).empty();
}

std::string CatalogueText(std::string_view line) {
  // The line end goes, CR LF or LF (a CR left by a cut piece or at the end of the file too).
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::string text = ReplaceAll(std::string(line), "\\r\\n", "\r\n");
  return ReplaceAll(text, "\\n", "\n");
}

KvError CatalogueError(const MessageCatalogue& catalogue, int n, int base) {
  return KvError(catalogue.Text(static_cast<std::size_t>(n)), -(base + n));
}

}  // namespace

std::string MessageCatalogue::Text(std::size_t n) const {
  if (n < loaded_.size()) return loaded_[n];
  if (n < builtIn_.size()) return std::string(builtIn_[n]);
  return {};
}

void LoadCatalogue(MessageCatalogue& catalogue, const std::string& path) {
  const auto content = ReadFile(path);
  if (!content) return;
  std::vector<std::string> table;
  std::string_view rest(*content);
  while (!rest.empty()) {
    auto end = rest.find('\n');
    end = end == std::string_view::npos ? rest.size() : end + 1;
    const auto piece = rest.substr(0, std::min(end, kMaxLinePiece));
    rest.remove_prefix(piece.size());
    if (!IsBlankLine(piece)) table.push_back(CatalogueText(piece));
  }
  if (table.empty()) return;
  catalogue.Replace(std::move(table));
}

std::string ReadWholeFile(const std::string& path) {
  auto content = ReadFile(path);
  if (!content || content->empty()) {
    throw KvError(ReplaceAll(CommonErrors.Text(18), "[FILENAME]", path), -18);
  }
  return std::move(*content);
}

KvError CommonError(int n) {
  return CatalogueError(CommonErrors, n, 0);
}

KvError MCFPError(int n) {
  return CatalogueError(MCFPErrors, n, 1000);
}

KvError ApplicationError(int n) {
  return CatalogueError(ApplicationErrors, n, 5000);
}
