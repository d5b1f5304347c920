// The component model on a wizard-sized tree: the page hover handler looks up three buttons by
// name on every mouse move, and typing runs an edit's change event with a renderer attached.
#include <benchmark/benchmark.h>

#include <string>

#include "ui/Components.h"

namespace {

// Fifteen 720 x 480 pages of twenty controls each, all owned by the form.
struct Wizard {
  Wizard() : form(&root) {
    for (int page = 0; page < 15; ++page) {
      auto& panel = Create<TPanel>(form, "PL_Page" + std::to_string(page) + "Dlg");
      panel.SetParent(&form);
      for (int i = 0; i < 20; ++i) {
        auto& image =
            Create<TImage>(form, "IMG_Page" + std::to_string(page) + "Control" + std::to_string(i));
        image.SetParent(&panel);
      }
    }
  }
  TComponent root{nullptr};
  TForm form;
};

class CountingObserver : public TComponentObserver {
 public:
  void PropertyChanged(TComponent&, TProperty) override { ++changes; }
  void ComponentDestroying(TComponent&) override {}
  long changes = 0;
};

void BM_HoverLookupOfThreeButtons(benchmark::State& state) {
  Wizard wizard;
  for (auto _ : state) {
    for (const char* name : {"IMG_Page14Control17", "IMG_Page14Control18", "img_page14control19"}) {
      benchmark::DoNotOptimize(wizard.form.FindComponentDeep(name));
    }
  }
  state.counters["components"] = wizard.form.ComponentCount();
}
BENCHMARK(BM_HoverLookupOfThreeButtons);

void BM_TypedCharacterThroughChangeEvent(benchmark::State& state) {
  Wizard wizard;
  CountingObserver observer;
  wizard.root.SetObserver(&observer);
  auto& edit = Create<TEdit>(wizard.form, "ED_SSID");
  edit.SetParent(&wizard.form);
  long changes = 0;
  edit.OnChange = [&](TComponent*) { ++changes; };
  std::string text;
  for (auto _ : state) {
    text.push_back('a');
    if (text.size() > 32) text.clear();
    edit.SetText(text);
  }
  benchmark::DoNotOptimize(changes);
  wizard.root.SetObserver(nullptr);
}
BENCHMARK(BM_TypedCharacterThroughChangeEvent);

}  // namespace
