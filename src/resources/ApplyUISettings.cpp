/*
 * Applies per-component settings from one INI section to a component and everything it owns, depth
 * first. ApplyUISettings names the application "Application", makes the language folder end in a
 * separator and opens the INI file. ApplyTree then reads twenty keys for each component, formed as
 * the component's name plus a suffix, and unescapes the Text and Texts values. ApplyValues sends
 * each non-empty value to whichever kind of component can take it; an empty or missing value
 * leaves that property as it is. File names for icons and pictures are taken relative to the
 * language folder.
 */
#include <array>
#include <string>
#include <vector>

#include "resources/KvIni.h"
#include "resources/UISettings.h"
#include "resources/UISettingsKinds.h"
#include "resources/UISettingsValues.h"
#include "ui/Components.h"

namespace {

#ifdef _WIN32
// ApplyUISettings appends this separator only when the folder ends in neither '/' nor '\\', so
// both forms are accepted on either platform.
constexpr char kFolderDelimiter = '\\';
#else
constexpr char kFolderDelimiter = '/';
#endif

// The keys of one component, read in this order and applied in this order.
enum Key {
  // kSuffixes is indexed by these values, so a new key needs its suffix at the same position in
  // that array, and it must come before kKeyCount.
  kLeft,
  kTop,
  kWidth,
  kHeight,
  kColor,
  kFontCharset,
  kFontColor,
  kVisible,
  kTabVisible,
  kEnabled,
  kChecked,
  kItemIndex,
  kHint,
  kCaption,
  kCaptions,
  kText,
  kTexts,
  kIcon,
  kPicture,
  kPictures,
  kKeyCount
};

// The INI key of a property is the component's name followed by one of these suffixes, for example
// "Button1" plus ".Caption" gives "Button1.Caption".
constexpr std::array<const char*, kKeyCount> kSuffixes = {
    ".Left",     ".Top",        ".Width",   ".Height",  ".Color",     ".FontCharset", ".FontColor",
    ".Visible",  ".TabVisible", ".Enabled", ".Checked", ".ItemIndex", ".Hint",        ".Caption",
    ".Captions", ".Text",       ".Texts",   ".Icon",    ".Picture",   ".Pictures"};

using Values = std::array<std::string, kKeyCount>;

// Replaces the first items by the pieces and appends the pieces beyond them; later items stay.
void ApplyItemTexts(TStrings& items, const std::vector<std::string>& pieces) {
  // With items A, B, C, the pieces x, y give x, y, C, and the pieces x, y, z, w give x, y, z, w.
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const int index = static_cast<int>(i);
    if (index < items.Count()) {
      items.Set(index, pieces[i]);
    } else {
      items.Add(pieces[i]);
    }
  }
}

// Rebuilds the rows: every column-count pieces start a new row, the others are its sub-items.
void ApplyListViewRows(TListView& view, const std::vector<std::string>& pieces) {
  // A view with no columns is left alone; without this return, the modulo below would divide by
  // zero.
  const std::size_t columns = static_cast<std::size_t>(view.ColumnCount());
  if (columns == 0) return;
  std::vector<TListItem> rows;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // Piece 0 always opens a row, so rows.back() always has a row to add to. With 2 columns, the
    // pieces a, b, c, d, e give the rows a{b}, c{d} and e{}.
    if (i % columns == 0) {
      rows.push_back(TListItem{pieces[i], {}});
    } else {
      rows.back().SubItems.push_back(pieces[i]);
    }
  }
  view.SetRows(std::move(rows));
}

// Existing columns are renamed in order, and pieces beyond the current column count add new
// columns.
void ApplyColumnCaptions(TListView& view, const std::vector<std::string>& pieces) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (static_cast<int>(i) < view.ColumnCount()) {
      view.SetColumnCaption(static_cast<int>(i), pieces[i]);
    } else {
      view.AddColumn(pieces[i]);
    }
  }
}

// Pieces beyond the panels or images have nothing to go to and are skipped.
void ApplyPanelTexts(TStatusBar& bar, const std::vector<std::string>& pieces) {
  for (std::size_t i = 0; i < pieces.size() && static_cast<int>(i) < bar.PanelCount(); ++i) {
    bar.SetPanelText(static_cast<int>(i), pieces[i]);
  }
}

void ApplyImages(TImageList& list, const std::vector<std::string>& pieces,
                 const std::string& folder) {
  // One picture object is reloaded for each file and then passed to Replace for that index.
  TPicture bitmap;
  for (std::size_t i = 0; i < pieces.size() && static_cast<int>(i) < list.Count(); ++i) {
    // An empty piece (a stray comma) keeps its image, as an empty value keeps a picture.
    if (pieces[i].empty()) continue;
    bitmap.LoadFromFile(folder + pieces[i]);
    list.Replace(static_cast<int>(i), bitmap);
  }
}

// Values are applied in Key order. For Visible, Enabled and Hint, a menu item takes precedence
// over a control.
void ApplyValues(TComponent& component, const Values& v, const std::string& folder) {
  auto* control = component.As<TControl>();
  auto* menuItem = component.As<TMenuItem>();
  TControl* coloured = ColourControl(component);

  if (control != nullptr) {
    if (!v[kLeft].empty()) control->SetLeft(LenientInteger(v[kLeft]));
    if (!v[kTop].empty()) control->SetTop(LenientInteger(v[kTop]));
    if (!v[kWidth].empty()) control->SetWidth(LenientInteger(v[kWidth]));
    if (!v[kHeight].empty()) control->SetHeight(LenientInteger(v[kHeight]));
  }
  if (coloured != nullptr) {
    if (!v[kColor].empty()) coloured->SetColor(StrictInteger(v[kColor]));
    // Only the low byte of the charset value is kept; for example, 0x1A3 becomes 0xA3.
    if (!v[kFontCharset].empty()) coloured->SetFontCharset(CharsetValue(v[kFontCharset]) & 0xFF);
    if (!v[kFontColor].empty()) coloured->SetFontColor(StrictInteger(v[kFontColor]));
  }
  if (!v[kVisible].empty()) {
    const bool visible = BooleanValue(v[kVisible]);
    if (menuItem != nullptr) {
      menuItem->SetVisible(visible);
    } else if (control != nullptr) {
      control->SetVisible(visible);
    }
  }
  if (!v[kTabVisible].empty()) {
    if (auto* sheet = component.As<TTabSheet>()) sheet->SetTabVisible(BooleanValue(v[kTabVisible]));
  }
  if (!v[kEnabled].empty()) {
    const bool enabled = BooleanValue(v[kEnabled]);
    if (menuItem != nullptr) {
      menuItem->SetEnabled(enabled);
    } else if (control != nullptr) {
      control->SetEnabled(enabled);
    }
  }
  if (!v[kChecked].empty()) {
    const bool checked = BooleanValue(v[kChecked]);
    // ForFirstKind acts on the first kind in the list that the component matches. Its result, used
    // below for Text and Texts, tells whether any kind matched.
    ForFirstKind(CheckKinds{}, component, [&](auto& kind) { kind.SetChecked(checked); });
  }
  if (!v[kItemIndex].empty()) {
    const int index = LenientInteger(v[kItemIndex]);
    ForFirstKind(ItemKinds{}, component, [&](auto& kind) { kind.SetItemIndex(index); });
  }
  if (!v[kHint].empty()) {
    if (menuItem != nullptr) {
      menuItem->SetHint(v[kHint]);
    } else if (control != nullptr) {
      control->SetHint(v[kHint]);
    }
  }
  if (!v[kCaption].empty()) {
    // On the application object, Caption sets the title instead of a caption.
    if (auto* application = component.As<TApplication>()) {
      application->SetTitle(v[kCaption]);
    } else {
      ForFirstKind(CaptionKinds{}, component, [&](auto& kind) { kind.SetCaption(v[kCaption]); });
    }
  }
  if (!v[kCaptions].empty()) {
    if (auto* view = component.As<TListView>()) ApplyColumnCaptions(*view, CommaList(v[kCaptions]));
  }
  if (!v[kText].empty()) {
    // Edit kinds get the text first. Otherwise only a status bar in simple-panel mode takes it,
    // and other components ignore the value.
    if (!ForFirstKind(EditKinds{}, component, [&](auto& kind) { kind.SetText(v[kText]); })) {
      auto* bar = component.As<TStatusBar>();
      if (bar != nullptr && bar->SimplePanel()) bar->SetSimpleText(v[kText]);
    }
  }
  if (!v[kTexts].empty()) {
    const std::vector<std::string> pieces = CommaList(v[kTexts]);
    // Item kinds are tried first. A list view then gets its rows rebuilt, and a status bar that is
    // not in simple-panel mode gets its panel texts.
    if (!ForFirstKind(ItemKinds{}, component,
                      [&](auto& kind) { ApplyItemTexts(kind.Items(), pieces); })) {
      if (auto* view = component.As<TListView>()) {
        ApplyListViewRows(*view, pieces);
      } else if (auto* bar = component.As<TStatusBar>(); bar != nullptr && !bar->SimplePanel()) {
        ApplyPanelTexts(*bar, pieces);
      }
    }
  }
  if (!v[kIcon].empty()) {
    if (auto* application = component.As<TApplication>()) {
      // For example, the folder "lang\\" and the value "app.ico" load "lang\\app.ico".
      application->Icon().LoadFromFile(folder + v[kIcon]);
    } else if (auto* form = component.As<TForm>()) {
      form->Icon().LoadFromFile(folder + v[kIcon]);
    }
  }
  if (!v[kPicture].empty()) {
    if (auto* image = component.As<TImage>()) {
      image->Picture().LoadFromFile(folder + v[kPicture]);
    } else if (auto* button = component.As<TBitBtn>()) {
      button->Glyph().LoadFromFile(folder + v[kPicture]);
    }
  }
  if (!v[kPictures].empty()) {
    if (auto* list = component.As<TImageList>())
      ApplyImages(*list, CommaList(v[kPictures]), folder);
  }
}

// Every component in the tree reads from the same section; only the name prefix of its keys
// differs.
void ApplyTree(TComponent& component, const KvIni& ini, const std::string& section,
               const std::string& folder) {
  Values values;
  for (std::size_t key = 0; key < kKeyCount; ++key) {
    // A key that is absent reads as empty, which ApplyValues treats as "keep the current value".
    values[key] = ini.ReadString(section, component.Name() + kSuffixes[key], "");
  }
  // Only Text and Texts get escape processing; captions, hints and file names are used exactly as
  // read.
  values[kText] = ApplyEscapes(values[kText]);
  values[kTexts] = ApplyEscapes(values[kTexts]);
  ApplyValues(component, values, folder);

  for (int i = 0; i < component.ComponentCount(); ++i) {
    // Null entries among the owned components are skipped.
    if (TComponent* owned = component.Components(i)) ApplyTree(*owned, ini, section, folder);
  }
}

}  // namespace

void ApplyUISettings(TComponent& component, platform::PrivateProfile& profile,
                     const std::string& iniPath, const std::string& section,
                     const std::string& languageFolder) {
  // Naming the application gives it keys such as "Application.Caption" and "Application.Icon".
  if (TApplication* application = component.Application()) application->SetName("Application");
  std::string folder = languageFolder;
  // For example, "lang/en" becomes "lang/en" plus the platform separator, while "lang/en/" is kept
  // as it is. An empty folder stays empty, so file names are used exactly as given.
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += kFolderDelimiter;
  const KvIni ini(profile, iniPath);
  ApplyTree(component, ini, section, folder);
}
