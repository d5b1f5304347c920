/*
 * Checks that PrivateProfileFile::WriteStrings and IniDocument::SetAll, which apply several
 * key/value pairs to one section at once, leave exactly what one write per pair leaves. The table
 * covers replacing in place, appending new keys, creating sections and files, line endings,
 * duplicate keys and sections, keys before any header, and refused keys or sections. A random test
 * compares SetAll with repeated Set over thousands of generated files. Two more tests check that a
 * batch writes the file once and that later reads come from the cache.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "../support/TempFolder.h"
#include "platform/IniDocument.h"
#include "platform/posix/PrivateProfileFile.h"

namespace {

using KeyValues = std::vector<std::pair<std::string, std::string>>;
using platform::IniDocument;
using platform::PrivateProfileFile;

// nullptr in content means no file exists beforehand; nullptr in expected means none may exist
// afterwards.
struct BatchCase {
  const char* name;
  const char* content;  // nullptr: no file yet
  const char* section;
  KeyValues keyValues;
  bool result;
  const char* expected;  // nullptr: no file afterwards
};

// Section and key names match without regard to case or surrounding blanks. An existing key keeps
// its spelling but loses its padding, and values are written exactly as given. New keys go after
// the section's last non-blank line, even a comment. Later pairs for the same key overwrite
// earlier ones, as K=3 does to k. A refused pair ends the batch, with earlier pairs kept and later
// ones dropped.
const std::vector<BatchCase> kBatchCases{
    {"existing keys replaced in place keeping their spelling",
     "; top\n[S]\n  Alpha = 1 \nbeta=2\n\n[T]\nalpha=9\n",
     "s",
     {{"ALPHA", "x"}, {"Beta", " y "}},
     true,
     "; top\n[S]\n  Alpha=x\nbeta= y \n\n[T]\nalpha=9\n"},
    {"new keys after the last line of their section in first-write order",
     "[S]\na=1\n; note\n\n\n[T]\nb=2\n",
     "S",
     {{"n2", "x"}, {"n1", "y"}, {"N2", "z"}, {"a", "w"}},
     true,
     "[S]\na=w\n; note\nn2=z\nn1=y\n\n\n[T]\nb=2\n"},
    {"new section at the end",
     "[S]\na=1",
     "New",
     {{"k", "1"}, {"m", "2"}, {"K", "3"}},
     true,
     "[S]\na=1\n[New]\nk=3\nm=2\n"},
    {"file created", nullptr, "S", {{"k", "v"}}, true, "[S]\nk=v\n"},
    {"last line without a line end",
     "[S]\na=1",
     "S",
     {{"a", "2"}, {"b", "3"}},
     true,
     "[S]\na=2\nb=3\n"},
    {"CRLF kept for new lines",
     "[S]\r\na=1\r\n",
     "S",
     {{"b", "2"}, {"a", "0"}},
     true,
     "[S]\r\na=0\r\nb=2\r\n"},
    {"first duplicate key and section win",
     "[S]\nk=1\nk=2\n[T]\n[s]\nk=3\nm=4\n",
     "S",
     {{"k", "x"}, {"m", "y"}},
     true,
     "[S]\nk=x\nk=2\nm=y\n[T]\n[s]\nk=3\nm=4\n"},
    {"keys before any header",
     "a=1\n[S]\nb=2\n",
     "",
     {{"a", "x"}, {"c", "y"}},
     true,
     "a=x\nc=y\n[S]\nb=2\n"},
    {"refused key leaves the file untouched",
     "[S]\na=1\n",
     "S",
     {{"bad=key", "v"}, {"a", "2"}},
     false,
     "[S]\na=1\n"},
    {"refused key never creates the file", nullptr, "S", {{"k", "line\nbreak"}}, false, nullptr},
    {"refused section", "[S]\na=1\n", "S]", {{"a", "2"}}, false, "[S]\na=1\n"},
    {"keys before a refused one are written",
     "[S]\na=1\n",
     "S",
     {{"a", "2"}, {"b", "3"}, {";c", "4"}, {"d", "5"}},
     false,
     "[S]\na=2\nb=3\n"},
    {"nothing to write", "[S]\na=1\n", "S", {}, true, "[S]\na=1\n"},
};

// What one WriteString per pair leaves: the definition WriteStrings must keep.
bool WriteOneByOne(PrivateProfileFile& profile, const std::string& section,
                   const KeyValues& keyValues, const std::string& path) {
  // Stops at the first refused pair, just as the batch must.
  for (const auto& [key, value] : keyValues) {
    if (!profile.WriteString(section, key, value, path)) return false;
  }
  return true;
}

TEST(PrivateProfileWriteStrings, EqualsOneWritePerKey) {
  for (const auto& c : kBatchCases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string batched = folder.Path("batched.ini");
    const std::string single = folder.Path("single.ini");
    if (c.content) {
      folder.Write("batched.ini", c.content);
      folder.Write("single.ini", c.content);
    }
    PrivateProfileFile profile;
    // One profile object writes both files, so its cache serves two different paths.
    EXPECT_EQ(profile.WriteStrings(c.section, c.keyValues, batched), c.result);
    EXPECT_EQ(WriteOneByOne(profile, c.section, c.keyValues, single), c.result);
    if (c.expected) {
      EXPECT_EQ(TempFolder::Read(batched), c.expected);
      EXPECT_EQ(TempFolder::Read(single), c.expected);
    } else {
      EXPECT_FALSE(std::filesystem::exists(batched));
      EXPECT_FALSE(std::filesystem::exists(single));
    }
  }
}

// The first GetString parses the file. WriteStrings then writes it once and updates the cache, so
// the reads after it parse nothing and Parses stays 1. A second profile has its own cache and must
// find the new key on disk, matching names case-insensitively.
TEST(PrivateProfileWriteStrings, OneFileWriteAndReadsSeeItWithoutParsingAgain) {
  TempFolder folder;
  const std::string path = folder.Write("a.ini", "[S]\na=1\n");
  PrivateProfileFile profile;
  EXPECT_EQ(profile.GetString("S", "a", "d", 64, path), "1");
  ASSERT_TRUE(profile.WriteStrings("S", {{"a", "2"}, {"b", "3"}}, path));
  EXPECT_EQ(profile.Writes(), 1u);
  EXPECT_EQ(profile.GetString("S", "a", "d", 64, path), "2");
  EXPECT_EQ(profile.GetString("S", "b", "d", 64, path), "3");
  EXPECT_EQ(profile.Parses(), 1u);
  // a second profile reads it from disk
  PrivateProfileFile other;
  EXPECT_EQ(other.GetString("s", "B", "d", 64, path), "3");
}

// A folder standing where the file should be cannot be read, so the batch fails and the folder is
// left in place.
TEST(PrivateProfileWriteStrings, UnreadableFileNeverOverwritten) {
  TempFolder folder;
  const std::string path = folder.Path("folder.ini");
  std::filesystem::create_directory(path);
  PrivateProfileFile profile;
  EXPECT_FALSE(profile.WriteStrings("S", {{"a", "1"}}, path));
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

// Random small files and batches over a few names that collide by case and blanks: the batch
// must leave exactly the text that one Set per pair leaves, and apply as many pairs.
TEST(IniDocumentSetAll, MatchesOneSetPerPairOnRandomFiles) {
  // The lines include near misses: a header with a blank, an empty header, one without its closing
  // bracket, a commented key, and a bare word. The keys include ones the writer refuses.
  const std::vector<std::string> lines{
      "[S]", "[s ]", "[T]", "[]", "a=1", " A = 2 ", "b=", "; a=3", "c", "", "  ", "[U", "b =x"};
  const std::vector<std::string> sections{"S", "t", "", "New", " s "};
  const std::vector<std::string> keys{"a", "A ", "b", "c", "d", "D", ";x", "e=f", ""};
  const std::vector<std::string> values{"", "v", " w ", "x\ny", "[z]"};
  const std::vector<std::string> breaks{"\n", "\r\n", "\r"};
  // A fixed seed makes the 3000 rounds the same on every run, so a failure can be replayed.
  std::mt19937 random(20261212);
  const auto pick = [&](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  for (int round = 0; round < 3000; ++round) {
    std::string content;
    const std::string lineBreak = pick(breaks);
    const int lineCount = std::uniform_int_distribution<int>(0, 8)(random);
    for (int i = 0; i < lineCount; ++i) content += pick(lines) + lineBreak;
    // One round in four drops the final line break, so a last line without one is covered too.
    if (random() % 4 == 0 && !content.empty()) content.resize(content.size() - lineBreak.size());
    const std::string section = pick(sections);
    KeyValues keyValues;
    const int pairCount = std::uniform_int_distribution<int>(0, 6)(random);
    for (int i = 0; i < pairCount; ++i) keyValues.emplace_back(pick(keys), pick(values));

    IniDocument batched(content);
    IniDocument single(content);
    std::size_t applied = 0;
    // applied counts the pairs Set accepted before its first refusal, and SetAll must return the
    // same count.
    while (applied < keyValues.size() &&
           single.Set(section, keyValues[applied].first, keyValues[applied].second)) {
      ++applied;
    }
    ASSERT_EQ(batched.SetAll(section, keyValues), applied) << content;
    ASSERT_EQ(batched.Content(), single.Content()) << content;
    // Every candidate key is looked up in both documents, including ones the writer refused.
    for (const auto& key : keys) {
      ASSERT_EQ(batched.Find(section, key), single.Find(section, key)) << content;
    }
  }
}

}  // namespace
