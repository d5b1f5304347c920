// Draws the pictures of every language and writes their UI settings:
//   dslsetup_artwork <layout file> <texts folder> <source program folder> <program folder>
// Each <texts folder>/<Language>.txt makes Language/<Language>/ of the program folder, next to
// that language's shipped settings file, and its documents in Docs/.

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <iostream>

#include "ArtworkLayout.h"
#include "LanguageArtwork.h"

namespace {

// The pictures must not depend on the fonts of the machine that builds them.
bool LoadFonts() {
  for (const char* file : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                           "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}) {
    if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0) {
      std::cerr << "dslsetup_artwork: cannot load " << file << " (fonts-dejavu-core)\n";
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc != 5) {
    std::cerr << "usage: dslsetup_artwork <layout> <texts folder> <source program folder> "
                 "<program folder>\n";
    return 2;
  }
  if (!LoadFonts()) return 1;
  const std::string textsFolder = argv[2];
  const std::string sourceFolder = argv[3];
  const std::string programFolder = argv[4];
  int failures = 0;
  try {
    const Layout layout = ReadLayout(argv[1]);
    const QStringList files =
        QDir(QString::fromStdString(textsFolder)).entryList({"*.txt"}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
      const std::string language = file.chopped(4).toStdString();
      if (language == "layout") continue;
      const auto problems = GenerateLanguage(
          layout, textsFolder + "/" + file.toStdString(),
          sourceFolder + "/Language/" + language + "/dslsetup.ini", programFolder, language);
      for (const std::string& problem : problems) {
        std::cerr << "dslsetup_artwork: " << language << ": " << problem << '\n';
      }
      failures += static_cast<int>(problems.size());
    }
  } catch (const std::exception& error) {
    std::cerr << "dslsetup_artwork: " << error.what() << '\n';
    return 1;
  }
  return failures == 0 ? 0 : 1;
}
