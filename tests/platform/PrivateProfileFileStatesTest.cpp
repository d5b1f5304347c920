/*
 * Checks how the POSIX profile reader and writer handle text encodings and file-system states. The
 * first test sends raw bytes through DecodeText and EncodeText. It requires the right detected
 * encoding, the right UTF-8 text and a byte-for-byte return trip. Each other case builds a file in
 * its own TempFolder and calls GetString, WriteString or WriteStrings. It then inspects the file's
 * bytes, inode, mode and owner, and the folder's entries. UmaskScope keeps a changed umask from
 * outliving its case.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "../support/TempFolder.h"
#include "platform/TextEncoding.h"
#include "platform/posix/PrivateProfileFile.h"

namespace {

using platform::PrivateProfileFile;
using platform::TextEncoding;

constexpr std::size_t kBuffer = 4096;

// `text` (UTF-8) as UTF-16 with its byte-order mark.
std::string Utf16(std::string_view text, bool littleEndian = true) {
  // Only the encoding is chosen here; the mark itself comes from EncodeText, as the mark-only case
  // below shows.
  return platform::EncodeText(littleEndian ? TextEncoding::Utf16LE : TextEncoding::Utf16BE, text);
}

TEST(TextEncoding, ReadsUtf16AndWritesItBackByteForByte) {
  struct Case {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    std::string text;
  };
  // Without a UTF-16 mark the bytes pass through as Bytes untouched, even when they are no valid
  // UTF-8, and a UTF-8 mark stays in the text. A surrogate pair becomes one four-byte sequence,
  // and an unpaired unit still gets a three-byte one so that encoding can restore it.
  const std::array cases{
      Case{"no mark", "[S]\nk=\xE9\n", TextEncoding::Bytes, "[S]\nk=\xE9\n"},
      Case{"UTF-8 mark stays text", "\xEF\xBB\xBFk=v", TextEncoding::Bytes, "\xEF\xBB\xBFk=v"},
      Case{"UTF-16LE", std::string("\xFF\xFEk\0=\0\xE9\0", 8), TextEncoding::Utf16LE, "k=\xC3\xA9"},
      Case{"UTF-16BE", std::string("\xFE\xFF\0k\0=\x20\xAC", 8), TextEncoding::Utf16BE,
           "k=\xE2\x82\xAC"},
      Case{"surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), TextEncoding::Utf16LE,
           "\xF0\x9F\x98\x80"},
      Case{"unpaired surrogate", std::string("\xFF\xFE\x3D\xD8x\0", 6), TextEncoding::Utf16LE,
           "\xED\xA0\xBDx"},
      Case{"mark only", "\xFF\xFE", TextEncoding::Utf16LE, ""},
  };
  for (const auto& [name, bytes, encoding, text] : cases) {
    const auto decoded = platform::DecodeText(bytes);
    EXPECT_EQ(decoded.encoding, encoding) << name;
    EXPECT_EQ(decoded.text, text) << name;
    // Encoding the decoded text with the detected encoding must rebuild the input exactly, so
    // reading and rewriting a file loses nothing.
    EXPECT_EQ(platform::EncodeText(decoded.encoding, decoded.text), bytes) << name;
  }
  // a lone last byte is no character; bytes that are no UTF-8 are Latin-1
  EXPECT_EQ(platform::DecodeText(std::string("\xFF\xFEk\0x", 5)).text, "k");
  EXPECT_EQ(platform::EncodeText(TextEncoding::Utf16LE, "\xE9"), std::string("\xFF\xFE\xE9\0", 4));
}

// Files as users' editors save them: what Windows reads from them, and what a write leaves.
TEST(PrivateProfileFile, ReadsAndWritesEachFileInItsOwnEncoding) {
  struct Case {
    const char* name;
    std::string before;
    std::string read;   // value of [S] k
    std::string after;  // the file after [S] n=ü (and k=w) were written
  };
  const std::string umlaut = "\xC3\xBC";
  // Each file keeps its mark, encoding and line ends after both writes; k is replaced in place and
  // n follows it. Values read from UTF-16 files come back as UTF-8, and in the 8-bit case the
  // other section's byte stays as it was.
  const std::array cases{
      Case{"UTF-16LE with mark", Utf16("[S]\r\nk=gr\xC3\xBC\xC3\x9F\r\n"), "gr\xC3\xBC\xC3\x9F",
           Utf16("[S]\r\nk=w\r\nn=" + umlaut + "\r\n")},
      Case{"UTF-16BE with mark", Utf16("[S]\nk=\xE2\x82\xAC\n", false), "\xE2\x82\xAC",
           Utf16("[S]\nk=w\nn=" + umlaut + "\n", false)},
      Case{"UTF-8 with mark", "\xEF\xBB\xBF[S]\nk=v\n", "v",
           "\xEF\xBB\xBF[S]\nk=w\nn=" + umlaut + "\n"},
      Case{"UTF-8", "[S]\nk=\xC3\xA9\n", "\xC3\xA9", "[S]\nk=w\nn=" + umlaut + "\n"},
      Case{"8-bit bytes kept", "[S]\nk=\xE9\n[T]\nx=\xFF\n", "\xE9",
           "[S]\nk=w\nn=" + umlaut + "\n[T]\nx=\xFF\n"},
  };
  for (const auto& [name, before, read, after] : cases) {
    TempFolder folder;
    const auto path = folder.Write("dslsetup.ini", before);
    PrivateProfileFile profile;
    EXPECT_EQ(profile.GetString("S", "k", "d", kBuffer, path), read) << name;
    EXPECT_TRUE(profile.WriteString("S", "k", "w", path)) << name;
    EXPECT_TRUE(profile.WriteStrings("S", {{"n", umlaut}}, path)) << name;
    EXPECT_EQ(TempFolder::Read(path), after) << name;
    PrivateProfileFile fresh;  // another reader, as Windows after us
    // A new instance has parsed nothing yet, so this decodes from disk the bytes just written.
    EXPECT_EQ(fresh.GetString("S", "n", "d", kBuffer, path), umlaut) << name;
  }
}

TEST(PrivateProfileFile, WriteProtectedFileIsRefusedAndLeftAsItWas) {
  // All four modes lack every write bit, and 0000 also lacks read; each case must leave the file
  // exactly as it was.
  for (const mode_t mode : {0444, 0400, 0440, 0000}) {
    TempFolder folder;
    const auto path = folder.Write("dslsetup.ini", "[S]\nk=v\n");
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    PrivateProfileFile profile;
    EXPECT_FALSE(profile.WriteString("S", "k", "w", path)) << std::oct << mode;
    EXPECT_FALSE(profile.WriteStrings("S", {{"k", "w"}, {"n", "x"}}, path)) << std::oct << mode;
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "replaced";
    EXPECT_EQ(after.st_mode, before.st_mode);
    // Owner read and write are given back so that Read can open the file, which 0000 would stop.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(TempFolder::Read(path), "[S]\nk=v\n");
    // Exactly one entry, the profile itself, means the refused writes left no temporary file
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path("")),
                            std::filesystem::directory_iterator()),
              1)
        << "a temporary file was left";
  }
}

// Restores the process's umask when a test is done with it.
class UmaskScope {
 public:
  // umask sets the new mask and returns the old one, so one call both applies the mask and keeps
  // what to restore.
  explicit UmaskScope(mode_t mask) : previous_(::umask(mask)) {}
  ~UmaskScope() { ::umask(previous_); }

 private:
  mode_t previous_;
};

TEST(PrivateProfileFile, NewFilesGetTheUmaskAndOldFilesKeepTheirMode) {
  struct Case {
    mode_t umask;
    int existingMode;  // -1: the file is new
    mode_t expected;
  };
  // For a new file, mask 022 gives 0666 & ~022 = 0644. The existing-file cases pick modes the mask
  // would change, such as 0664 under 077 or the execute bits of 0755, which a new file never gets.
  constexpr std::array cases{
      Case{022, -1, 0644},   Case{077, -1, 0600},   Case{002, -1, 0664}, Case{0, -1, 0666},
      Case{077, 0664, 0664}, Case{022, 0604, 0604}, Case{0, 0600, 0600}, Case{022, 0755, 0755},
  };
  for (const auto& [mask, existingMode, expected] : cases) {
    TempFolder folder;
    const auto path = folder.Path("dslsetup.ini");
    if (existingMode >= 0) {
      folder.Write("dslsetup.ini", "[S]\n");
      ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(existingMode)), 0);
    }
    // Set only around the write; the destructor restores the mask as each iteration ends.
    const UmaskScope scope(mask);
    PrivateProfileFile profile;
    ASSERT_TRUE(profile.WriteString("S", "k", "v", path));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, expected) << std::oct << mask << " " << existingMode;
  }
}

TEST(PrivateProfileFile, ReplacedFileKeepsItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  TempFolder folder;
  const auto path = folder.Write("dslsetup.ini", "[S]\n");
  ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  PrivateProfileFile profile;
  ASSERT_TRUE(profile.WriteString("S", "k", "v", path));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The owner and group set above must survive the write, even if the write replaces the file.
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
}

TEST(PrivateProfileFile, WritesThroughLinksToTheirTarget) {
  struct Case {
    const char* name;
    bool relative;
    bool targetExists;
    bool hardLink;
  };
  // The relative link resolves from the links folder, not the working directory. The third case is
  // a dangling link whose target the write must create. The hard link shares the target's inode.
  constexpr std::array cases{
      Case{"absolute symbolic link", false, true, false},
      Case{"relative symbolic link", true, true, false},
      Case{"link to a file not there yet", false, false, false},
      Case{"hard link", false, true, true},
  };
  for (const auto& [name, relative, targetExists, hardLink] : cases) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Path("real"));
    std::filesystem::create_directories(folder.Path("links"));
    const auto target = folder.Path("real/dslsetup.ini");
    const auto link = folder.Path("links/dslsetup.ini");
    if (targetExists) folder.Write("real/dslsetup.ini", "[S]\nk=old\n");
    if (hardLink)
      std::filesystem::create_hard_link(target, link);
    else
      std::filesystem::create_symlink(relative ? "../real/dslsetup.ini" : target, link);

    PrivateProfileFile profile;
    ASSERT_TRUE(profile.WriteString("S", "k", "new", link)) << name;
    EXPECT_EQ(std::filesystem::is_symlink(link), !hardLink) << name;
    EXPECT_EQ(TempFolder::Read(target), "[S]\nk=new\n") << name;
    // For the hard link this holds only if the shared inode was written; a new file renamed over
    // the target would leave the link with the old text.
    EXPECT_EQ(TempFolder::Read(link), "[S]\nk=new\n") << name;
    EXPECT_EQ(profile.GetString("S", "k", "d", kBuffer, link), "new") << name;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path("real")),
                            std::filesystem::directory_iterator()),
              1)
        << name << ": a temporary file was left";
  }
}

}  // namespace
