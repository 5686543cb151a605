#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/backend/gl/FontAtlas.h"
#include "platform/backend/gl/UiRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Drawables.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace platform;
using namespace platform::gpu;

namespace {

// A panel's worth of best-fit labels in the long languages, laid out frame after frame as the renderer
// lays them out: with 0 none of them changes, as on a panel the player is reading; with 1 every label's
// text changes every frame, as a countdown's does once a second.
void BM_BestFitLabelsFrame(benchmark::State& state) {
    const bool changing = state.range(0) != 0;
    FontAtlas atlas;
    std::string note;
    if (!atlas.Load(note)) {
        state.SkipWithError("DejaVu Sans is not installed");
        return;
    }
    Engine::Reset();
    Screen::width = 1080;
    Screen::height = 1920;
    MeasureTextWith(atlas);
    auto* canvas = GameObject::Create("Canvas")->AddComponent<ui::Canvas>();
    canvas->referenceResolution = {1080, 1920};
    const std::vector<std::string> texts = {"Schließen", "Исследование завершено", "Energieverteilungsanlage",
                                            "Upgrade the habitation ring", "Lager", "Экспедиции",
                                            "Wohnmodul\nStufe 3", "Reparieren"};
    std::vector<ui::Text*> labels;
    for (int i = 0; i < 48; ++i) {
        GameObject* o = GameObject::Create("Label", canvas->gameObject());
        ui::RectTransform::Of(o)->Place({0, 1}, {20.0f + (i % 4) * 260, -20.0f - (i / 4) * 130}, {240, 110});
        auto* t = o->AddComponent<ui::Text>(texts[i % texts.size()]);
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = 32;
        t->resizeTextMaxSize = 48;
        labels.push_back(t);
    }
    size_t glyphs = 0;
    int frame = 0;
    for (auto _ : state) {
        if (changing) {
            ++frame;
            for (size_t i = 0; i < labels.size(); ++i) labels[i]->text = texts[(i + frame) % texts.size()];
        }
        glyphs = 0;
        ui::ForEachDrawable([&](const ui::Drawable& d) {
            if (const auto* t = dynamic_cast<const ui::Text*>(d.graphic))
                glyphs += LayoutDrawnText(atlas, *t, {d.rect.width, d.rect.height}, d.scale).glyphs.size();
        });
    }
    state.counters["glyphs"] = static_cast<double>(glyphs);
    ui::Text::SetMeasure(nullptr);
    Engine::Reset();
}
BENCHMARK(BM_BestFitLabelsFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
