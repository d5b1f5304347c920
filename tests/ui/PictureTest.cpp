/*
 * Tests how TPicture loads from files and from memory, how load errors are reported, and how
 * pictures are copied through TImage and TImageList. Before each test the fixture creates a
 * temporary folder for the process and writes three small files into it. Tests reach these files
 * through Path, and the destructor deletes the folder. In these tests the format follows the file
 * extension in any letter case. A failed load throws KvError and leaves the earlier picture in
 * place.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/KvError.h"
#include "ui/Components.h"

namespace {

namespace fs = std::filesystem;

class PictureTest : public ::testing::Test {
 protected:
  PictureTest() {
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files.
    dir = fs::temp_directory_path() / ("dslsetup_picture_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Write("bg.jpg", "\xFF\xD8jpeg");
    Write("icon.ICO", "ico");
    Write("notes.txt", "text");
  }
  // This also removes whatever a test added, such as the folder.jpg directory.
  ~PictureTest() override { fs::remove_all(dir); }

  void Write(const std::string& name, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // any test reads the file.
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }

  fs::path dir;
};

TEST_F(PictureTest, LoadsKnownExtensionsInAnyCaseAndKeepsTheBytes) {
  TPicture picture;
  picture.LoadFromFile(Path("bg.jpg"));
  EXPECT_EQ(picture.GetFormat(), TPicture::Format::Jpeg);
  // Six bytes, the two escaped bytes plus four letters, are kept exactly as read from the file.
  EXPECT_EQ(picture.Bytes().size(), 6u);
  picture.LoadFromFile(Path("icon.ICO"));
  EXPECT_EQ(picture.GetFormat(), TPicture::Format::Icon);
  EXPECT_EQ(picture.FileName(), Path("icon.ICO"));
}

// A picture made in memory (a drawn code) has its bytes and format but no file; None clears.
TEST_F(PictureTest, BytesMadeInMemoryBecomeAPictureWithoutAFile) {
  int changes = 0;
  // The callback counts changes: each load counts as one, and so does clearing through None.
  TPicture picture([&] { ++changes; });
  picture.LoadFromFile(Path("bg.jpg"));
  picture.LoadFromBytes(TPicture::Format::Bitmap, {'B', 'M', 0});
  EXPECT_EQ(picture.GetFormat(), TPicture::Format::Bitmap);
  EXPECT_EQ(picture.Bytes(), (std::vector<std::uint8_t>{'B', 'M', 0}));
  EXPECT_EQ(picture.FileName(), "");
  // Two changes so far: the file load and the load from bytes.
  EXPECT_EQ(changes, 2);
  picture.LoadFromBytes(TPicture::Format::None, {'x'});
  EXPECT_TRUE(picture.Empty());
  EXPECT_TRUE(picture.Bytes().empty());
  // A None load drops the given bytes and still counts as a change.
  EXPECT_EQ(changes, 3);
}

TEST_F(PictureTest, LoadErrorsNameTheFileOrExtensionAndKeepThePicture) {
  TPicture picture;
  picture.LoadFromFile(Path("bg.jpg"));
  struct Case {
    std::string path, message;
  };
  // missing.gif reports its extension instead of a failed open, so the extension is checked before
  // the file is opened. A name without a dot and a path ending in a separator both give the empty
  // extension "(.)".
  const Case cases[] = {
      {Path("missing.jpg"), "Cannot open file " + Path("missing.jpg")},
      {Path("notes.txt"), "Unknown picture file extension (.txt)"},
      {Path("missing.gif"), "Unknown picture file extension (.gif)"},
      {(dir / "noext").string(), "Unknown picture file extension (.)"},
      {dir.string() + "/sub.jpg/", "Unknown picture file extension (.)"},
  };
  for (const auto& [path, message] : cases) {
    try {
      picture.LoadFromFile(path);
      ADD_FAILURE() << path;
    } catch (const KvError& error) {
      EXPECT_EQ(error.Message(), message);
      EXPECT_EQ(error.Code(), 0);
    }
  }
  // A directory passes the extension check but still cannot be loaded.
  fs::create_directory(dir / "folder.jpg");
  EXPECT_THROW(picture.LoadFromFile(Path("folder.jpg")), KvError);
  // After all of these failures the picture still comes from bg.jpg.
  EXPECT_EQ(picture.FileName(), Path("bg.jpg"));
}

TEST_F(PictureTest, BackslashSeparatesFoldersOfASettingsPath) {
  TPicture picture;
  picture.LoadFromFile(dir.string() + "\\bg.jpg");
  EXPECT_FALSE(picture.Empty());
}

TEST_F(PictureTest, ImagePictureCopiesIntoAnotherAndTellsTheRenderer) {
  TComponent root(nullptr);
  auto& source = Create<TImage>(root, "IMG_EthernetLinkHelpDlgBGforEth");
  auto& target = Create<TImage>(root, "IMG_EthernetLinkHelpDlgBG");
  source.Picture().LoadFromFile(Path("bg.jpg"));
  target.Picture().Assign(source.Picture());
  EXPECT_EQ(target.Picture().Data(), source.Picture().Data());
  EXPECT_EQ(target.Picture().GetFormat(), TPicture::Format::Jpeg);
  // Clearing the target leaves the source full, so Assign did not make the two share one picture.
  target.Picture().Clear();
  EXPECT_TRUE(target.Picture().Empty());
  EXPECT_FALSE(source.Picture().Empty());
}

TEST_F(PictureTest, ImageListReplacesAndAddsCopies) {
  TComponent root(nullptr);
  auto& list = Create<TImageList>(root, "IL");
  TPicture picture;
  picture.LoadFromFile(Path("bg.jpg"));
  EXPECT_EQ(list.Add(picture), 0);
  // Index 3 is past the end, so Replace refuses and adds nothing, as Image(1) shows below.
  EXPECT_FALSE(list.Replace(3, picture));
  picture.LoadFromFile(Path("icon.ICO"));
  EXPECT_TRUE(list.Replace(0, picture));
  EXPECT_EQ(list.Image(0)->GetFormat(), TPicture::Format::Icon);
  EXPECT_EQ(list.Image(1), nullptr);
}

}  // namespace
