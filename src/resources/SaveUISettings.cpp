/*
 * Writes the state of a component tree into the settings section as "<component><suffix>" keys, in
 * the five groups the header lists. SaveGroup visits a component and then, depth first, everything
 * it owns, and hands each named component to the writer of one group through a KeyWriter, which
 * formats each value and escapes its line breaks. Every write goes into one PendingKeys batch,
 * which reaches the profile in a single WriteStrings call at Flush. Picture file names are read
 * through the same batch, so they see writes made earlier in the save. Both entry points call
 * Flush at the end; until then nothing is written.
 */
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "resources/KvIni.h"
#include "resources/UISettings.h"
#include "resources/UISettingsKinds.h"
#include "text/TextUtils.h"
#include "ui/Components.h"

namespace {

// One comment key per group. kGroupComments is indexed by group number, so its order must match
// the cases of SaveGroup.
struct GroupComment {
  const char* key;
  const char* value;
};

constexpr GroupComment kGroupComments[] = {
    {"Comment1", "***Positions of UI compoents***"},
    {"Comment2",
     "***Color,fontCharset,fontColor,Caption,captions,text,texts,checked,itemindex of UI "
     "compoents***"},
    {"Comment3", "***Icon,picture of UI compoents***"},
    {"Comment4", "***Hint string of UI compoents***"},
    {"Comment5", "***Visible/enabled attributes of UI compoents***"},
};

// A settings line cannot hold a line break; the escapes that the apply direction reads stand in
// for it.
std::string EscapeLineBreaks(const std::string& text) {
  return ReplaceAll(ReplaceAll(text, "\r\n", "\\r\\n"), "\n", "\\n");
}

// Items are joined without quoting, so a comma inside an item cannot be told from a separator when
// the value is read back. An empty list gives an empty string.
std::string Join(const std::vector<std::string>& items) {
  std::string joined;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) joined += ',';
    joined += items[i];
  }
  return joined;
}

const char* Boolean(bool value) {
  return value ? "true" : "false";
}

// Collects the keys of a save for one write of the file. A key read back before the batch is
// written (a picture file name of a component whose name came twice) is written out first, so
// the read sees what one write per key would have left.
class PendingKeys {
 public:
  PendingKeys(KvIni& ini, const std::string& section) : ini_(ini), section_(section) {}

  // names_ records the folded key so that a later Read of the same key knows the batch must be
  // written first. A key written twice stays queued twice, in order.
  void Write(const std::string& key, std::string value) {
    names_.insert(Folded(key));
    keyValues_.emplace_back(key, std::move(value));
  }
  // A pending key flushes the whole batch before the read. For example, a second component named
  // "Image1" reads the ".Picture" value the first one has just queued.
  std::string Read(const std::string& key) {
    if (names_.contains(Folded(key))) Flush();
    return ini_.ReadString(section_, key, "");
  }
  void Flush() {
    if (keyValues_.empty()) return;
    // The batch is taken out before the write, so a WriteStrings that throws leaves nothing
    // pending. clear() is needed because a moved-from vector has no guaranteed content.
    auto keyValues = std::move(keyValues_);
    keyValues_.clear();
    names_.clear();
    ini_.WriteStrings(section_, keyValues);
  }

 private:
  // Keys match as the profile matches them: blanks around them ignored, ASCII case folded.
  static std::string Folded(const std::string& key) {
    // Example: " Form1.Caption\t" folds to "form1.caption". A key made only of blanks folds to the
    // empty string.
    const auto first = key.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    // The length runs from the first to the last non-blank character, inclusive.
    std::string folded = key.substr(first, key.find_last_not_of(" \t") + 1 - first);
    for (char& c : folded) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
  }

  KvIni& ini_;
  // This is a reference, so the caller's section string must outlive the batch. Both entry points
  // pass their own parameter, which does.
  const std::string& section_;
  std::vector<std::pair<std::string, std::string>> keyValues_;
  std::unordered_set<std::string> names_;
};

// Writes the keys of one component, all named "<component><suffix>".
class KeyWriter {
 public:
  // name_ also refers to the caller's string, so that string must outlive the writer.
  KeyWriter(PendingKeys& keys, const std::string& name) : keys_(keys), name_(name) {}

  void Text(const char* suffix, const std::string& value) {
    keys_.Write(name_ + suffix, EscapeLineBreaks(value));
  }
  void Number(const char* suffix, int value) { Text(suffix, std::to_string(value)); }
  void Flag(const char* suffix, bool value) { Text(suffix, Boolean(value)); }
  // The file names are the translator's to fill in; one already there is kept.
  void FileName(const char* suffix) { Text(suffix, keys_.Read(name_ + suffix)); }

 private:
  PendingKeys& keys_;
  const std::string& name_;
};

// Only controls have positions. Any other component writes nothing in group 0.
void WritePositions(const TComponent& component, KeyWriter& out) {
  if (const auto* control = component.As<TControl>()) {
    out.Number(".Left", control->Left());
    out.Number(".Top", control->Top());
    out.Number(".Width", control->Width());
    out.Number(".Height", control->Height());
  }
}

// Each row adds its caption and then its sub-item texts to one flat list. For example, rows ("a",
// ["b", "c"]) and ("d", []) give "a,b,c,d".
std::string ListViewRows(const TListView& view) {
  std::vector<std::string> cells;
  for (const TListItem& row : view.Rows()) {
    cells.push_back(row.Caption);
    cells.insert(cells.end(), row.SubItems.begin(), row.SubItems.end());
  }
  return Join(cells);
}

void WriteAppearance(const TComponent& component, KeyWriter& out) {
  if (const TControl* coloured = ColourControl(component)) {
    out.Number(".Color", coloured->Color());
    // Only the low byte of the charset is written.
    out.Number(".FontCharset", coloured->Font().Charset & 0xFF);
    out.Number(".FontColor", coloured->Font().Color);
  }
  // The application writes its title as its caption. Any other component writes the caption of the
  // first caption kind it is, or writes no caption.
  if (const auto* application = component.As<TApplication>()) {
    out.Text(".Caption", application->Title());
  } else {
    ForFirstKind(CaptionKinds{}, component,
                 [&](auto& kind) { out.Text(".Caption", kind.Caption()); });
  }
  if (const auto* view = component.As<TListView>()) {
    std::vector<std::string> captions;
    for (const TListColumn& column : view->Columns()) captions.push_back(column.Caption);
    out.Text(".Captions", Join(captions));
  }
  const auto* bar = component.As<TStatusBar>();
  // The edit kinds win. A status bar writes ".Text" only in simple-panel mode.
  if (!ForFirstKind(EditKinds{}, component, [&](auto& kind) { out.Text(".Text", kind.Text()); })) {
    if (bar != nullptr && bar->SimplePanel()) out.Text(".Text", bar->SimpleText());
  }
  // The item kinds win, then a list view's rows, then the panel texts of a status bar that is not
  // in simple-panel mode. Those two status bar modes never both write.
  if (!ForFirstKind(ItemKinds{}, component,
                    [&](auto& kind) { out.Text(".Texts", Join(kind.Items().Items())); })) {
    if (const auto* view = component.As<TListView>()) {
      out.Text(".Texts", ListViewRows(*view));
    } else if (bar != nullptr && !bar->SimplePanel()) {
      std::vector<std::string> texts;
      for (const TStatusPanel& panel : bar->Panels()) texts.push_back(panel.Text);
      out.Text(".Texts", Join(texts));
    }
  }
  // ".Checked" is written for the first check kind only. ".ItemIndex" is written for the item
  // kinds only.
  ForFirstKind(CheckKinds{}, component, [&](auto& kind) { out.Flag(".Checked", kind.Checked()); });
  ForFirstKind(ItemKinds{}, component,
               [&](auto& kind) { out.Number(".ItemIndex", kind.ItemIndex()); });
}

void WritePictures(const TComponent& component, KeyWriter& out) {
  // Each picture key is read and written back unchanged, through FileName.
  if (component.Is<TApplication>() || component.Is<TForm>()) out.FileName(".Icon");
  if (component.Is<TImage>() || component.Is<TBitBtn>()) out.FileName(".Picture");
  if (component.Is<TImageList>()) out.FileName(".Pictures");
}

void WriteHint(const TComponent& component, KeyWriter& out) {
  // A menu item writes its own hint, any other control writes the control's hint, and every other
  // component writes none.
  if (const auto* menuItem = component.As<TMenuItem>()) {
    out.Text(".Hint", menuItem->Hint());
  } else if (const auto* control = component.As<TControl>()) {
    out.Text(".Hint", control->Hint());
  }
}

// The order of the keys is ".Visible", then ".TabVisible" for tab sheets, then ".Enabled". A
// component that is neither a menu item nor a control writes only what its other kinds allow.
void WriteStates(const TComponent& component, KeyWriter& out) {
  const auto* menuItem = component.As<TMenuItem>();
  const auto* control = component.As<TControl>();
  if (menuItem != nullptr) {
    out.Flag(".Visible", menuItem->Visible());
  } else if (control != nullptr) {
    out.Flag(".Visible", control->Visible());
  }
  if (const auto* sheet = component.As<TTabSheet>()) out.Flag(".TabVisible", sheet->TabVisible());
  if (menuItem != nullptr) {
    out.Flag(".Enabled", menuItem->Enabled());
  } else if (control != nullptr) {
    out.Flag(".Enabled", control->Enabled());
  }
}

// An unnamed component writes no keys, but the components it owns are still visited. Null owned
// entries are skipped. A group outside 0 to 4 writes nothing yet still walks the tree.
void SaveGroup(int group, const TComponent& component, PendingKeys& keys) {
  if (!component.Name().empty()) {
    KeyWriter out(keys, component.Name());
    switch (group) {
      case 0:
        WritePositions(component, out);
        break;
      case 1:
        WriteAppearance(component, out);
        break;
      case 2:
        WritePictures(component, out);
        break;
      case 3:
        WriteHint(component, out);
        break;
      case 4:
        WriteStates(component, out);
        break;
      default:
        break;
    }
  }
  for (int i = 0; i < component.ComponentCount(); ++i) {
    if (const TComponent* owned = component.Components(i)) SaveGroup(group, *owned, keys);
  }
}

}  // namespace

// Writes no group comment key. The whole group goes out in one Flush.
void SaveUISettingsGroup(int group, TComponent& component, platform::PrivateProfile& profile,
                         const std::string& iniPath, const std::string& section) {
  KvIni ini(profile, iniPath);
  PendingKeys keys(ini, section);
  SaveGroup(group, component, keys);
  keys.Flush();
}

void SaveUISettings(TComponent& application, platform::PrivateProfile& profile,
                    const std::string& iniPath, const std::string& section) {
  // The application object gets the name "Application", so its keys carry that prefix.
  if (TApplication* app = application.Application()) app->SetName("Application");
  KvIni ini(profile, iniPath);
  PendingKeys keys(ini, section);
  // The tree is walked five times, once per group. Each comment key is queued just before the keys
  // of its own group.
  for (int group = 0; group < 5; ++group) {
    keys.Write(kGroupComments[group].key, kGroupComments[group].value);
    SaveGroup(group, application, keys);
  }
  keys.Flush();
}
