#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Drawables.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

using namespace platform;
using namespace platform::ui;

constexpr int kRows = 40;

// Asks every frame whether the pointer is over the UI, as the 3D camera does before it turns.
struct ViewCamera : Component {
    bool overUi = false;
    void Update() override { overUi = EventSystem::IsAnyPointerOverGameObject(); }
};

GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* o = GameObject::Create(name, parent);
    RectTransform::Of(o);
    return o;
}

// Where a widget sits when no layout group places it: `x` from the left of its parent, centred
// vertically, `width` wide and `height` high.
void PlaceInRow(GameObject* o, float x, float width, float height) {
    RectTransform::Of(o)->Place({0, 0.5f}, {x, 0}, {width, height});
}

// A row of a long list: background, icon, name, amount, a level slider, a toggle and a buy button,
// lined up by a layout group or placed by hand.
void BuildRow(GameObject* content, int i, bool grouped) {
    GameObject* row = Child(content, "Row " + std::to_string(i));
    row->AddComponent<Image>()->color = {0.1f, 0.12f, 0.2f, 0.9f};
    if (grouped) {
        row->AddComponent<LayoutElement>()->preferredHeight = 48;
        auto* layout = row->AddComponent<HorizontalLayoutGroup>();
        layout->spacing = 6;
        layout->padding = {8, 8, 4, 4};
        layout->childForceExpandWidth = false;
    } else {
        RectTransform* r = RectTransform::Of(row);
        r->anchorMin = {0, 1};
        r->anchorMax = {1, 1};
        r->pivot = {0.5f, 1};
        r->anchoredPosition = {0, -52.f * i};
        r->sizeDelta = {0, 48};
    }
    float x = 8;
    auto next = [&](GameObject* o, float width) {
        if (!grouped) PlaceInRow(o, x, width, 40);
        x += width + 6;
        return o;
    };

    next(Child(row, "Icon"), 40)->AddComponent<Image>()->raycastTarget = false;
    next(Child(row, "Name"), 300)->AddComponent<Text>("Module " + std::to_string(i))->raycastTarget = false;
    next(Child(row, "Amount"), 160)->AddComponent<Text>("1,234,567")->raycastTarget = false;

    GameObject* slider = next(Child(row, "Level"), 300);
    slider->AddComponent<Image>();
    auto* s = slider->AddComponent<Slider>();
    GameObject* fill = Child(slider, "Fill");
    fill->AddComponent<Image>()->raycastTarget = false;
    s->fillRect = RectTransform::Of(fill);
    s->maxValue = 20;
    s->SetValueWithoutNotify(static_cast<float>(i % 20));

    GameObject* toggle = next(Child(row, "Auto"), 40);
    toggle->AddComponent<Image>();
    auto* t = toggle->AddComponent<Toggle>(i % 2 == 0);
    GameObject* check = Child(toggle, "Check");
    check->AddComponent<Image>()->raycastTarget = false;
    t->graphic = check->GetComponent<Image>();

    GameObject* buy = next(Child(row, "Buy"), 120);
    buy->AddComponent<Image>();
    buy->AddComponent<Button>()->interactable = i % 3 != 0;
    Child(buy, "Label")->AddComponent<Text>("Buy")->raycastTarget = false;
}

// A screen-filling panel in the style of the game's: a title bar with buttons, a scrolling list of
// rows in a masked viewport, and a fading footer; about 450 objects, nearly all drawn. `grouped`: the
// title, rows, list and footer are laid out by layout groups every frame, as the game's panels
// mostly are; otherwise everything is placed by hand, which leaves the event system's and the
// canvas walk's own cost.
void BuildScene(bool grouped) {
    Engine::Reset();
    Input::Reset();
    Screen::width = 1280;
    Screen::height = 720;
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject::Create("Camera")->AddComponent<ViewCamera>();

    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    canvas->referenceResolution = {1280, 720};
    GameObject* panel = Child(canvas->gameObject(), "Panel");
    RectTransform::Of(panel)->Stretch(40, 40, 40, 40);
    panel->AddComponent<Image>();

    GameObject* title = Child(panel, "Title");
    RectTransform::Of(title)->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 0, 60);
    RectTransform::Of(title)->anchorMin.x = 0;
    RectTransform::Of(title)->anchorMax.x = 1;
    if (grouped) title->AddComponent<HorizontalLayoutGroup>()->spacing = 10;
    for (int i = 0; i < 6; ++i) {
        GameObject* tab = Child(title, "Tab " + std::to_string(i));
        if (!grouped) PlaceInRow(tab, 190.f * i, 180, 60);
        tab->AddComponent<Image>();
        tab->AddComponent<Button>();
        Child(tab, "Label")->AddComponent<Text>("Tab")->raycastTarget = false;
    }

    GameObject* view = Child(panel, "View");
    RectTransform::Of(view)->Stretch(10, 80, 10, 70);
    view->AddComponent<Image>()->color = Color::clear();
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = Child(view, "Content");
    RectTransform* cr = RectTransform::Of(content);
    cr->anchorMin = {0, 1};
    cr->anchorMax = {1, 1};
    cr->pivot = {0.5f, 1};
    cr->sizeDelta = {0, 52.f * kRows};
    if (grouped) {
        auto* column = content->AddComponent<VerticalLayoutGroup>();
        column->spacing = 4;
        column->childForceExpandHeight = false;
        content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    }
    scroll->content = cr;
    for (int i = 0; i < kRows; ++i) BuildRow(content, i, grouped);

    GameObject* footer = Child(panel, "Footer");
    RectTransform::Of(footer)->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, 0, 70);
    RectTransform::Of(footer)->anchorMin.x = 0;
    RectTransform::Of(footer)->anchorMax.x = 1;
    footer->AddComponent<CanvasGroup>()->alpha = 0.8f;
    if (grouped) footer->AddComponent<GridLayoutGroup>()->cellSize = {120, 30};
    for (int i = 0; i < 16; ++i) {
        GameObject* cell = Child(footer, "Stat " + std::to_string(i));
        if (!grouped) RectTransform::Of(cell)->Place({0, 1}, {120.f * (i % 8), -30.f * (i / 8)}, {120, 30});
        cell->AddComponent<Image>()->raycastTarget = false;
        Child(cell, "Value")->AddComponent<Text>("42")->raycastTarget = false;
    }

    Input::InjectPointerMove({640, 360});
    Engine::RunFrame(1.0f / 60);
}

// The pointer rests over a row: the usual frame while the player reads a panel.
void BM_UiFrameIdlePointer(benchmark::State& state) {
    BuildScene(state.range(0) != 0);
    for (auto _ : state) {
        Input::BeginFrame();
        Engine::RunFrame(1.0f / 60);
    }
    Engine::Reset();
    Input::Reset();
}
BENCHMARK(BM_UiFrameIdlePointer)->ArgName("grouped")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The pointer sweeps across the panel, over buttons, sliders and the gaps between them.
void BM_UiFrameMovingPointer(benchmark::State& state) {
    BuildScene(state.range(0) != 0);
    int step = 0;
    for (auto _ : state) {
        Input::BeginFrame();
        float x = 60.f + (step * 37) % 1160, y = 60.f + (step * 23) % 600;
        Input::InjectPointerMove({x, y});
        ++step;
        Engine::RunFrame(1.0f / 60);
    }
    Engine::Reset();
    Input::Reset();
}
BENCHMARK(BM_UiFrameMovingPointer)->ArgName("grouped")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What the client's renderer asks for after the frame: every visible graphic, back to front.
void BM_UiDrawables(benchmark::State& state) {
    BuildScene(state.range(0) != 0);
    for (auto _ : state) {
        int drawn = 0;
        ForEachDrawable([&](const Drawable&) { ++drawn; });
        benchmark::DoNotOptimize(drawn);
    }
    Engine::Reset();
    Input::Reset();
}
BENCHMARK(BM_UiDrawables)->ArgName("grouped")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
