/*
 * Tests MessageCatalogue, the numbered message tables such as CommonErrors and MCFPErrors, and the
 * helpers built on them. Each global table starts with built-in texts. LoadCatalogue replaces them
 * from a file with one entry per non-blank line. The error makers CommonError, MCFPError and
 * ApplicationError build a KvError from the table's current text and a code derived from the entry
 * number. ReadWholeFile is checked both for what it returns and for the entry-18 error it raises,
 * and tests that load into the global tables use the Catalogues fixture so the built-in texts come
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "resources/MessageCatalogue.h"

namespace {

using Texts = std::vector<std::string>;

// A three-entry built-in table for private catalogues, so load results can be compared with known
// fallbacks.
constexpr std::array<std::string_view, 3> kBuiltIn{"zero", "one", "two"};

// Reads entries 0 up to Count() - 1, so the result shows exactly how many entries the catalogue
// holds after a load.
Texts TextsOf(const MessageCatalogue& catalogue) {
  Texts texts;
  for (std::size_t n = 0; n < catalogue.Count(); ++n) texts.push_back(catalogue.Text(n));
  return texts;
}

class Catalogues : public ::testing::Test {
 protected:
  // The catalogues are globals shared by all tests; restoring them keeps a language loaded here
  // from leaking into later tests.
  void TearDown() override {
    for (auto* catalogue :
         {&CommonErrors, &MCFPErrors, &MCFPMessages, &ApplicationErrors, &ApplicationMessages}) {
      catalogue->RestoreBuiltIn();
    }
  }
  TempFolder folder_;
};

TEST(MessageCatalogue, BuiltInTablesHaveTheirFixedSizes) {
  EXPECT_EQ(CommonErrors.BuiltInCount(), 22u);
  EXPECT_EQ(MCFPErrors.BuiltInCount(), 25u);
  EXPECT_EQ(MCFPMessages.BuiltInCount(), 3u);
  EXPECT_EQ(ApplicationErrors.BuiltInCount(), 17u);
  EXPECT_EQ(ApplicationMessages.BuiltInCount(), 6u);
  EXPECT_EQ(CommonErrors.Text(20), "Fail to write value in ini file([FILENAME])!");
  EXPECT_EQ(MCFPErrors.Text(24),
            "Bad type of the VCL controls to be the edits related with a MCFP variable's (partial) "
            "data!");
  EXPECT_EQ(MCFPMessages.Text(2), "Set:[ERROR]Request:[VARLIST].Receive at [TIME].");
  EXPECT_EQ(ApplicationErrors.Text(16),
            "PC Ethernet cable is not properly connected.\nPlease check the cable connection and "
            "make sure the router is powered on.");
  EXPECT_EQ(ApplicationMessages.Text(3),
            "Please make a note of the [KName] Key below, you will need it when you configure "
            "your PC for wireless access:\n\n[Key]");
  // An index one past the 22 built-in entries gives an empty text rather than failing.
  EXPECT_EQ(CommonErrors.Text(22), "");
}

TEST(MessageCatalogue, ErrorMakersCarryTextAndCode) {
  struct Case {
    KvError error;
    const char* text;
    int code;
  };
  // Codes follow the table: CommonError(n) gives -n, MCFPError(n) gives -1000 - n and
  // ApplicationError(n) gives -5000 - n, so MCFPError(11) is -1011.
  const std::array cases{
      Case{CommonError(1), "Bad logic operand!", -1},
      Case{CommonError(18), "Fail to read data from file([FILENAME])!", -18},
      Case{MCFPError(11), "Password Error!", -1011},
      Case{MCFPError(0), "Ok!", -1000},
      Case{ApplicationError(6),
           "Modem not detected! Please check the following:\n1. The power adapter is connected to "
           "your modem and an electrical outlet.\n2. Your modem's Ethernet cable is properly "
           "connected to your computer.\n3. Network card is properly installed in your computer.",
           -5006},
  };
  for (const auto& [error, text, code] : cases) {
    EXPECT_STREQ(error.Message(), text);
    EXPECT_EQ(error.Code(), code);
  }
}

TEST_F(Catalogues, LoadTakesEveryNonBlankLineWithItsEscapes) {
  struct Case {
    const char* name;
    std::string content;
    Texts expected;
  };
  // Only lines holding nothing but blanks and control characters are skipped, and spaces inside a
  // kept line stay. The escapes \r\n and \n become real line breaks, while any other backslash
  // sequence is kept as written. A line longer than 1023 characters is split into entries of at
  // most 1023, so 1030 x's give 1023 and 7. When the split falls just before a CR LF, that line
  // end adds no empty entry.
  const std::array cases{
      Case{"blank lines skipped, blanks kept", "A\n\n  B  \n", {"A", "  B  "}},
      Case{"control-only lines are blank", "A\n\t \r\n\x01\nB", {"A", "B"}},
      Case{"CR LF escape", "x\\r\\ny\n", {"x\r\ny"}},
      Case{"LF escape", "x\\ny\n", {"x\ny"}},
      Case{"other escapes stay", "x\\ty\n", {"x\\ty"}},
      Case{"lone backslashes stay", "a\\\nb\\r\n", {"a\\", "b\\r"}},
      Case{"CR LF line ends", "one\r\n\r\n two \r\nthree", {"one", " two ", "three"}},
      Case{"long line cut in pieces",
           std::string(1030, 'x') + "\n",
           {std::string(1023, 'x'), std::string(7, 'x')}},
      Case{"CR LF right after a cut",
           std::string(1022, 'y') + "\r\nz\r\n",
           {std::string(1022, 'y'), "z"}},
  };
  for (const auto& [name, content, expected] : cases) {
    MessageCatalogue catalogue(kBuiltIn);
    LoadCatalogue(catalogue, folder_.Write("cat.err", content));
    EXPECT_EQ(TextsOf(catalogue), expected) << name;
  }
}

TEST_F(Catalogues, MissingOrBlankFileKeepsTheTableInForce) {
  MessageCatalogue catalogue(kBuiltIn);
  LoadCatalogue(catalogue, folder_.Path("missing.err"));
  EXPECT_EQ(TextsOf(catalogue), (Texts{"zero", "one", "two"}));

  // After a real load, none of the four paths that follow supplies a non-blank line, and each
  // leaves the loaded French texts in place instead of reverting to the built-in ones.
  LoadCatalogue(catalogue, folder_.Write("french.err", "zéro\nun\ndeux\n"));
  for (const auto& path : {folder_.Path("missing.err"), folder_.Write("blank.err", "\n  \r\n\t\n"),
                           folder_.Write("empty.err", ""), folder_.Path("")}) {
    LoadCatalogue(catalogue, path);
    EXPECT_EQ(TextsOf(catalogue), (Texts{"zéro", "un", "deux"})) << path;
  }
}

TEST_F(Catalogues, ShortFileFallsBackToBuiltInTextsNotToTheOldTable) {
  MessageCatalogue catalogue(kBuiltIn);
  LoadCatalogue(catalogue, folder_.Write("long.err", "a\nb\nc\nd\n"));
  // The table built from the four-line file is replaced whole. Entries the short file lacks come
  // from the built-in texts, and index 3, beyond the built-in size, is empty.
  LoadCatalogue(catalogue, folder_.Write("short.err", "only\n"));
  EXPECT_EQ(catalogue.Text(0), "only");
  EXPECT_EQ(catalogue.Text(1), "one");
  EXPECT_EQ(catalogue.Text(2), "two");
  EXPECT_EQ(catalogue.Text(3), "");
}

TEST_F(Catalogues, ErrorMakersUseTheLoadedLanguage) {
  LoadCatalogue(MCFPErrors, folder_.Write("mcfp.err", std::string(11, '\n') + "Ok!\n" + "x\n" +
                                                          "Mot de passe erroné !\n"));
  // the blank lines do not shift the numbering
  EXPECT_STREQ(MCFPError(2).Message(), "Mot de passe erroné !");
  // The code still comes from the entry number: -1000 - 2.
  EXPECT_EQ(MCFPError(2).Code(), -1002);
  // Entry 11 lies past the three texts in the file, so the built-in English text is used.
  EXPECT_STREQ(MCFPError(11).Message(), "Password Error!");
}

TEST_F(Catalogues, ReadWholeFileReturnsEveryByteOrRaisesEntry18) {
  // Nine bytes with an embedded NUL show that the content is returned in full and not cut at the
  // first zero byte.
  const std::string bytes("fr\r\n\0tail", 9);
  EXPECT_EQ(ReadWholeFile(folder_.Write("language.def", bytes)), bytes);
  EXPECT_EQ(ReadWholeFile(folder_.Write("one", "E")), "E");

  // An empty file counts as a read failure, just like a missing file or an empty path.
  for (const auto& path :
       {folder_.Write("empty", ""), folder_.Path("missing.def"), folder_.Path("")}) {
    try {
      ReadWholeFile(path);
      ADD_FAILURE() << "no error for " << path;
    } catch (const KvError& error) {
      EXPECT_EQ(error.Message(), "Fail to read data from file(" + path + ")!");
      EXPECT_EQ(error.Code(), -18);
    }
  }
}

TEST_F(Catalogues, ReadWholeFileReportsInTheLoadedLanguage) {
  // Entries 0 to 17 are filler, so the French text lands on entry 18, the one ReadWholeFile
  // raises.
  LoadCatalogue(CommonErrors, folder_.Write("common.err", [] {
    std::string lines;
    for (int n = 0; n < 18; ++n) lines += "e" + std::to_string(n) + "\n";
    return lines + "Lecture de [FILENAME] impossible\n";
  }()));
  try {
    ReadWholeFile("/no/such/[FILENAME]");
    ADD_FAILURE();
  } catch (const KvError& error) {
    // Only the placeholder in the template is replaced; the literal [FILENAME] inside the inserted
    // path is not replaced again.
    EXPECT_STREQ(error.Message(), "Lecture de /no/such/[FILENAME] impossible");
  }
}

}  // namespace
