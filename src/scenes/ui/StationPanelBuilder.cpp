/*
 * Builds the full-screen Station panel under the canvas and the navigation button that opens it.
 * BuildStationPanel gives the StationUIManager its summary line, its list container and a template
 * for module rows; no row is made here, since the template runs only when it is called with a
 * parent. The panel root is stored in the hub's stationUI, and the button asks the hub to show it.
 * ctx.hub must be set before the call.
 */
#include "platform/core/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "scenes/UiKit.h"
#include "scenes/ui/HubPanelsBuilder.h"
#include "scenes/ui/OverlayBuilder.h"
#include "ui/MainUIManager.h"
#include "ui/StationUIManager.h"

namespace scenes {

using platform::GameObject;
using platform::Ref;
namespace ui = platform::ui;
namespace UIs = com::Kelmora::Farholm::Scripts::UIs;

namespace {

constexpr float kRowHeight = 128;

platform::Template<UIs::StationModuleRow> ModuleRowTemplate() {
    return [](GameObject* parent) {
        GameObject* o = GameObject::Create("ModuleRow", parent);
        ui::RectTransform::Of(o);
        kit::AddImage(o, kit::palette::button.WithAlpha(0.35f));
        // The height the list's column has to go by: with childForceExpandHeight off there, a row
        // does not take a share of the spare height. With the spacing of 16, rows start 144 apart.
        o->AddComponent<ui::LayoutElement>()->preferredHeight = kRowHeight;
        auto* row = o->AddComponent<UIs::StationModuleRow>();
        row->button = o->AddComponent<ui::Button>();
        row->nameText = kit::AddText(kit::MakeRect(o, "Name", {0, 0.5f}, {24, 0}, {500, 64}), "",
                                     kit::kBodyFont + 4, ui::TextAnchor::MiddleLeft);
        row->levelText = kit::AddText(kit::MakeRect(o, "Level", {0, 0.5f}, {540, 0}, {180, 64}), "",
                                      kit::kBodyFont, ui::TextAnchor::MiddleLeft, kit::palette::accent);
        row->stateText = kit::AddText(kit::MakeRect(o, "State", {1, 0.5f}, {-24, 0}, {236, 64}), "",
                                      kit::kMinFont, ui::TextAnchor::MiddleRight, kit::palette::dimText);
        row->stateText->resizeTextForBestFit = true;
        row->stateText->resizeTextMinSize = kit::kMinFont;
        row->stateText->resizeTextMaxSize = kit::kMinFont;
        return row;
    };
}

}  // namespace

void BuildStationPanel(MainViewContext& ctx) {
    UIs::MainUIManager* hub = ctx.hub;
    kit::Panel panel = kit::MakeFullScreenPanel(ctx.canvas, "StationUI", "Station", {});
    auto* station = panel.root->AddComponent<UIs::StationUIManager>();
    Ref<UIs::StationUIManager> ref = station;
    // The listener holds a Ref and tests it on each click, so a click after the manager is gone
    // does nothing.
    panel.closeButton->onClick.AddListener([ref] {
        if (ref) ref->Close();
    });
    station->summaryText = kit::AddText(kit::MakeRect(panel.content, "Summary", {0.5f, 1}, {0, 0}, {1000, 72}), "",
                                        kit::kBodyFont + 4, ui::TextAnchor::MiddleLeft);
    GameObject* list = GameObject::Create("ModuleList", panel.content);
    // The top inset of 96 clears the 72-high summary and leaves 24 between it and the first row.
    ui::RectTransform::Of(list)->Stretch(0, 0, 0, 96);
    auto* column = list->AddComponent<ui::VerticalLayoutGroup>();
    column->spacing = 16;
    column->childForceExpandHeight = false;
    station->moduleList = list;
    station->moduleRow = ModuleRowTemplate();

    hub->stationUI = panel.root;
    AddNavButton(ctx, "StationButton", "Station", [h = Ref<UIs::MainUIManager>(hub)] {
        if (h) h->ShowStationUI();
    });
}

}  // namespace scenes
