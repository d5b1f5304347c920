/*
 * Produces every file of one language. LanguageWriter draws each page's background, its variants,
 * the shared page buttons and each item's own picture through PagePainter, and saves them as image
 * files in the language folder. As it goes, it records each control's position, picture file and
 * hint in a SettingsSection, which is written into the settings file once all pages are done. It
 * then writes the PDF guides and gathers the painter's layout problems together with the text keys
 * that were looked up but absent.
 */
#include "LanguageArtwork.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <map>
#include <stdexcept>

#include "ArtworkTexts.h"
#include "Documents.h"
#include "PagePainter.h"
#include "SettingsSection.h"

namespace {

constexpr const char* kIconFile = "dslsetup.ico";

std::string Utf8(const QString& text) {
  return text.toUtf8().toStdString();
}

// Picture files are named after their control without the IMG_ prefix.
std::string FileOf(const std::string& control) {
  // "IMG_HomeDlgBG" becomes "HomeDlgBG.jpg"; a name without the prefix keeps its whole name.
  return (control.rfind("IMG_", 0) == 0 ? control.substr(4) : control) + ".jpg";
}

class LanguageWriter {
 public:
  // painter_ is built from texts_, which works because texts_ is declared before painter_;
  // reordering the members would hand the painter an unconstructed object.
  LanguageWriter(const Layout& layout, const std::string& textsFile, std::string folder)
      : layout_(layout), texts_(textsFile), painter_(texts_), folder_(std::move(folder)) {}

  // Order matters: the settings section is written only after every page has been put into it.
  // Missing texts are gathered last so that keys looked up while writing the PDFs are included.
  std::vector<std::string> Run(const std::string& sourceSettings, const std::string& docs,
                               const std::string& language) {
    QDir().mkpath(QString::fromStdString(folder_));
    Save(painter_.Icon(64), kIconFile);
    section_.Put("Application.Icon", kIconFile);
    section_.Put("FM_Main.Icon", kIconFile);
    for (const LayoutPage& page : layout_.pages) Page(page);
    // The source settings file is combined with the collected section into the language folder's
    // settings file.
    section_.WriteInto(sourceSettings, folder_ + "/dslsetup.ini");
    QDir().mkpath(QString::fromStdString(docs));
    // SetWhere labels the problems reported while drawing, so text that does not fit in a PDF
    // names the document.
    painter_.SetWhere("quick installation guide");
    WriteQuickGuide(layout_, texts_, painter_, docs + "/qig_" + language + ".pdf");
    if (language == "English") {
      painter_.SetWhere("user's manual");
      WriteManual(layout_, texts_, painter_, docs + "/manual.pdf");
    }
    std::vector<std::string> problems = painter_.Problems();
    for (const std::string& key : texts_.Missing()) problems.push_back("missing text " + key);
    return problems;
  }

 private:
  void Save(const QImage& image, const std::string& file) {
    const QString path = QString::fromStdString(folder_ + "/" + file);
    // Only a name ending in ".ico" is written as an icon with the default quality; everything else
    // is JPEG at quality 95, whatever its extension.
    const bool icon = file.size() > 4 && file.substr(file.size() - 4) == ".ico";
    if (!image.save(path, icon ? "ICO" : "JPG", icon ? -1 : 95)) {
      throw std::runtime_error("cannot write " + path.toStdString());
    }
  }

  void Page(const LayoutPage& page) {
    painter_.SetWhere(page.stem);
    // The background is drawn once and reused as the ground that page buttons and free buttons are
    // cut from.
    const QImage background = painter_.Background(layout_, page, page.art, page.texts);
    Save(background, FileOf(page.Background()));
    Place(page.Background(), background.rect());
    section_.Put(page.Background() + ".Picture", FileOf(page.Background()));
    section_.Put(page.Background() + ".Hint", Utf8(painter_.BackgroundWords(page.texts)));
    // Each variant is a full alternative background drawn with its own art and texts and placed
    // over the same rectangle as the page background.
    for (const LayoutVariant& variant : page.variants) {
      painter_.SetWhere(variant.picture);
      Save(painter_.Background(layout_, page, variant.art, variant.texts), FileOf(variant.picture));
      Place(variant.picture, background.rect());
      section_.Put(variant.picture + ".Picture", FileOf(variant.picture));
      section_.Put(variant.picture + ".Hint", Utf8(painter_.BackgroundWords(variant.texts)));
    }
    // Resets the problem label after the variants, so problems with items name the page.
    painter_.SetWhere(page.stem);
    if (page.buttons) PageButtons(page, background);
    for (const LayoutItem& item : page.items) Item(page, item, background);
  }

  void PageButtons(const LayoutPage& page, const QImage& background) {
    for (const LayoutItem& button : layout_.pageButtons) {
      // The control name is built from the page stem and the button's role: stem "Welcome" with
      // role "Next" gives "IMG_WelcomeDlgNextBT", and the file is "NextBT.jpg".
      const std::string name = "IMG_" + page.stem + "Dlg" + button.name + "BT";
      const std::string file = button.name + "BT.jpg";
      // The row is the same on every page: one lit picture serves them all.
      if (!saved_.count(file)) {
        // The lit picture is cut from the first page that shows the row; later pages only place
        // and describe it.
        Save(painter_.Button(background.copy(button.place), button, true), file);
        saved_[file] = true;
      }
      Place(name, button.place);
      section_.Put(name + ".Picture", file);
      section_.Put(name + ".Hint", Utf8(texts_.Text(button.Attribute("label"))));
    }
  }

  void Item(const LayoutPage& page, const LayoutItem& item, const QImage& background) {
    // "group" and "aside" items need nothing here, because they are drawn into the background by
    // PagePainter.
    if (item.kind == "set") {
      section_.Put(item.name, item.value);
    } else if (item.kind == "place") {
      Place(item.name, item.place);
      const std::string hint = item.Attribute("hint");
      if (!hint.empty()) section_.Put(item.name + ".Hint", Utf8(texts_.Text(hint)));
    } else if (item.kind == "field") {
      // A field gets a position and a hint but no picture; its caption is painted into the
      // background.
      Place(item.name, item.place);
      section_.Put(item.name + ".Hint", Utf8(FieldHint(page, item)));
    } else if (item.kind == "caption") {
      Picture(item, painter_.Caption(item), Utf8(texts_.Text(item.Attribute("text"))));
    } else if (item.kind == "note") {
      // The note's buttons are painted unlit into the note's own image at coordinates relative to
      // the note, and the result is kept in notes_ for later buttons.
      QImage note = painter_.Note(item);
      QPainter on(&note);
      for (const LayoutItem& button : page.items) {
        if (button.kind != "button" || button.Attribute("in") != item.name) continue;
        painter_.DrawButton(on, button.place.translated(-item.place.topLeft()),
                            texts_.Text(button.Attribute("label")), button.Attribute("style"),
                            false);
      }
      on.end();
      // A button with in=<note> looks up notes_ with at(), so the note must come before its
      // buttons in the page, or std::out_of_range is thrown.
      notes_[item.name] = {note, item.place};
      const std::string title = item.Attribute("title");
      QString words = texts_.Text(item.Attribute("text"));
      if (!title.empty()) words = texts_.Text(title) + QLatin1Char(' ') + words;
      Picture(item, note, Utf8(words));
      if (item.Has("enabled")) section_.Put(item.name + ".Enabled", "true");
    } else if (item.kind == "button") {
      QImage ground;
      const std::string in = item.Attribute("in");
      if (in.empty()) {
        ground = background.copy(item.place);
      } else {
        // The ground is cut from the note image after moving the button's place into the note's
        // coordinates.
        const auto& [note, notePlace] = notes_.at(in);
        ground = note.copy(item.place.translated(-notePlace.topLeft()));
      }
      // Non-standing buttons are lit in their own picture and unlit in the background. Standing
      // ones are left out of the background and drawn unlit here. The hint uses the "hint" key
      // when present, otherwise the label.
      Picture(item, painter_.Button(ground, item, !item.Has("standing")),
              Utf8(texts_.Text(item.Attribute(item.Attribute("hint").empty() ? "label" : "hint"))));
    }
  }

  // A field's words for screen readers: its own caption, or the caption on its row, after the
  // heading of its column.
  QString FieldHint(const LayoutPage& page, const LayoutItem& field) const {
    // Order of preference: the field's own hint key, then its caption, then the first item on the
    // same top row in page order that is a caption or a captioned field. Otherwise the caption
    // stays empty.
    QString caption;
    if (!field.Attribute("hint").empty()) {
      caption = texts_.Text(field.Attribute("hint"));
    } else if (field.Attribute("caption", "-") != "-") {
      caption = texts_.Text(field.Attribute("caption"));
    } else {
      for (const LayoutItem& other : page.items) {
        if (other.place.top() != field.place.top() || &other == &field) continue;
        if (other.kind == "caption") {
          caption = texts_.Text(other.Attribute("text"));
        } else if (other.kind == "field" && other.Attribute("caption", "-") != "-") {
          caption = texts_.Text(other.Attribute("caption"));
        } else {
          continue;
        }
        break;
      }
    }
    // Every group with the same left edge that starts above the field adds a prefix. Each one goes
    // in front, so with groups A then B in page order the result is "B: A: caption".
    for (const LayoutItem& group : page.items) {
      if (group.kind == "group" && group.place.left() == field.place.left() &&
          group.place.top() < field.place.top()) {
        caption = texts_.Text(group.Attribute("text")) + QStringLiteral(": ") + caption;
      }
    }
    return caption;
  }

  void Place(const std::string& name, const QRect& place) {
    section_.PutPlace(name, place.left(), place.top(), place.width(), place.height());
  }

  // Saves the picture, records its position and file, and marks it visible only for items flagged
  // "shown".
  void Picture(const LayoutItem& item, const QImage& image, const std::string& hint) {
    Save(image, FileOf(item.name));
    Place(item.name, item.place);
    section_.Put(item.name + ".Picture", FileOf(item.name));
    section_.Put(item.name + ".Hint", hint);
    if (item.Has("shown")) section_.Put(item.name + ".Visible", "true");
  }

  const Layout& layout_;
  ArtworkTexts texts_;
  PagePainter painter_;
  std::string folder_;
  SettingsSection section_;
  std::map<std::string, bool> saved_;
  std::map<std::string, std::pair<QImage, QRect>> notes_;
};

}  // namespace

std::vector<std::string> GenerateLanguage(const Layout& layout, const std::string& textsFile,
                                          const std::string& sourceSettingsFile,
                                          const std::string& programFolder,
                                          const std::string& language) {
  // The language folder is programFolder/Language/<language>; the PDFs go to programFolder/Docs,
  // shared by all languages.
  return LanguageWriter(layout, textsFile, programFolder + "/Language/" + language)
      .Run(sourceSettingsFile, programFolder + "/Docs", language);
}
