#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "LookWindow.h"
#include "resources/UISettingsKinds.h"

namespace {

namespace fs = std::filesystem;

using State = std::map<std::string, std::string>;

std::string Describe(const TControl& control) {
  std::ostringstream out;
  const TFont& font = control.Font();
  out << control.Left() << ',' << control.Top() << ',' << control.Width() << ',' << control.Height()
      << " visible=" << control.Visible() << " enabled=" << control.Enabled()
      << " hint=" << control.Hint() << " color=" << control.Color() << " font=" << font.Name << '/'
      << font.Size << '/' << font.Bold << '/' << font.Color << '/' << font.Charset
      << " cursor=" << control.Cursor();
  ForFirstKind(CaptionKinds{}, control, [&](const auto& c) { out << " caption=" << c.Caption(); });
  ForFirstKind(EditKinds{}, control, [&](const auto& c) { out << " text=" << c.Text(); });
  ForFirstKind(ItemKinds{}, control, [&](const auto& c) {
    out << " index=" << c.ItemIndex() << " items=";
    for (int i = 0; i < c.Items().Count(); ++i) out << c.Items().Strings(i) << '|';
  });
  ForFirstKind(KindList<TCheckBox, TRadioButton>{}, control,
               [&](const auto& c) { out << " checked=" << c.Checked(); });
  if (const auto* image = control.As<TImage>()) {
    const auto& bytes = image->Picture().Bytes();
    out << " picture=" << static_cast<int>(image->Picture().GetFormat()) << '/' << bytes.size()
        << '/' << std::hash<std::string>{}(std::string(bytes.begin(), bytes.end()));
  }
  return out.str();
}

// Every control's place, look, words and state, by name.
void Collect(const TComponent& component, State& state) {
  if (const auto* control = component.As<TControl>()) state[control->Name()] = Describe(*control);
  for (int i = 0; i < component.ComponentCount(); ++i) Collect(*component.Components(i), state);
}

bool NamesAFile(const std::string& line) {
  const std::string key = line.substr(0, line.find('='));
  for (const char* suffix : {".Picture", ".Icon", ".Pictures"}) {
    const std::string end = suffix;
    if (key.size() > end.size() && key.compare(key.size() - end.size(), end.size(), end) == 0) {
      return true;
    }
  }
  return false;
}

// The settings file with its "UI Settings" section emptied but for the picture file names: the
// template keeps those as the translator wrote them and writes every other key afresh.
void EmptyUISettings(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream kept;
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] == '[') inSection = line.rfind("[UI Settings]", 0) == 0;
    if (!inSection || line[0] == '[' || NamesAFile(line)) kept << line << '\n';
  }
  in.close();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << kept.str();
}

// "InitUISetting" writes the state the shipped settings give into the settings file. Written
// into a section that holds only the picture file names, those values give the same state
// again: nothing the shipped look needs is left out of the template or reads back differently.
TEST(UISettingsRoundTripTest, TheTemplateOfAShippedFolderGivesTheSameState) {
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.name);
    QTemporaryDir folder;
    const std::string root = folder.path().toStdString();
    fs::copy(kProgramFolder + "/Language", root + "/Language", fs::copy_options::recursive);
    fs::copy(kProgramFolder + "/language.def", root + "/language.def");
    const std::string ini = root + "/Language/" + language.name + "/dslsetup.ini";
    const std::size_t shippedKeys = ReadUISettings(ini).size();

    State shipped;
    {
      LookWindow first(root, language.id, false, {"InitUISetting"});
      ASSERT_TRUE(first.Dialogs().messages.empty()) << first.Dialogs().messages.front().text;
      ASSERT_TRUE(first.Form().TM_InitUISetting->Enabled());
      // The state is built; the template is written half a second later.
      EmptyUISettings(ini);
      ASSERT_LT(ReadUISettings(ini).size(), shippedKeys / 2);
      EXPECT_TRUE(QTest::qWaitFor([&] { return !first.Form().TM_InitUISetting->Enabled(); }));
      EXPECT_TRUE(first.Dialogs().messages.empty()) << first.Dialogs().messages.front().text;
      Collect(*first.Form().Application(), shipped);
    }
    EXPECT_GE(ReadUISettings(ini).size(), shippedKeys);

    LookWindow again(root, language.id);
    ASSERT_TRUE(again.Dialogs().messages.empty()) << again.Dialogs().messages.front().text;
    State applied;
    Collect(*again.Form().Application(), applied);
    ASSERT_GT(shipped.size(), 100u);
    EXPECT_EQ(applied.size(), shipped.size());
    for (const auto& [name, description] : shipped) {
      EXPECT_EQ(applied[name], description) << name;
    }
  }
}

}  // namespace
