#include "scenes/ui/OverlayBuilder.h"

#include <array>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "scenes/UiKit.h"
#include "ui/MainUIManager.h"
#include "ui/ResourcePanelManager.h"

namespace scenes {

using platform::GameObject;
using platform::Ref;
using platform::Vector2;
namespace ui = platform::ui;
namespace UIs = com::Kelmora::Farholm::Scripts::UIs;

namespace {

constexpr float kBarHeight = 64;
constexpr float kCellWidth = 200;
constexpr float kNavHeight = 96;

struct Cell {
    const char* name;  // also the icon's resource name: "Icons/{name}Icon"
    int detail;        // index of its detail pop-up, -1 for none
};
constexpr std::array<Cell, 6> kCells{{
    {"Money", -1},
    {"Crystal", -1},
    {"Mineral", 0},
    {"Gas", 1},
    {"Organic", 2},
    {"Radioactive", 3},
}};

}  // namespace

void BuildMainOverlay(MainViewContext& ctx) {
    auto* hub = GameObject::Create("MainUIManager", ctx.world)->AddComponent<UIs::MainUIManager>();
    GameObject* overlay = kit::MakeFill(ctx.canvas, "MainOverlay");
    hub->overlay = overlay;
    ctx.hub = hub;

    GameObject* nav = GameObject::Create("NavBar", overlay);
    ui::RectTransform::Of(nav)->SetAnchors({0, 0}, {1, 0});
    ui::RectTransform::Of(nav)->pivot = {0.5f, 0};
    ui::RectTransform::Of(nav)->sizeDelta = {0, kNavHeight};
    ui::RectTransform::Of(nav)->anchoredPosition = {0, 0};
    kit::AddImage(nav, kit::palette::panel);
    auto* row = nav->AddComponent<ui::HorizontalLayoutGroup>();
    row->padding = {8, 8, 8, 8};
    row->spacing = 8;
    ctx.navBar = nav;

    GameObject* bar = GameObject::Create("ResourceBar", overlay);
    ui::RectTransform::Of(bar)->SetAnchors({0, 1}, {1, 1});
    ui::RectTransform::Of(bar)->pivot = {0.5f, 1};
    ui::RectTransform::Of(bar)->sizeDelta = {0, kBarHeight};
    ui::RectTransform::Of(bar)->anchoredPosition = {0, 0};
    kit::AddImage(bar, kit::palette::panel);
    auto* panel = bar->AddComponent<UIs::ResourcePanelManager>();
    Ref<UIs::ResourcePanelManager> ref = panel;

    const float left = -kCellWidth * (kCells.size() - 1) / 2.0f;
    for (size_t i = 0; i < kCells.size(); ++i) {
        const Cell& c = kCells[i];
        GameObject* cell =
            kit::MakeRect(bar, c.name, {0.5f, 0.5f}, {left + kCellWidth * i, 0}, {kCellWidth - 8, 52});
        kit::AddImage(kit::MakeRect(cell, "Icon", {0, 0.5f}, {28, 0}, {44, 44}), ui::Color::white(),
                      std::string("Icons/") + c.name + "Icon")
            ->raycastTarget = false;
        ui::Text* amount = kit::AddText(kit::MakeRect(cell, "Text", {0, 0.5f}, {126, 0}, {130, 48}), "", 26,
                                        ui::TextAnchor::MiddleLeft);
        if (c.detail < 0) {
            (std::string(c.name) == "Money" ? panel->moneyText : panel->crystalText) = amount;
            continue;
        }
        // Tapping a raw resource shows its exact amount against the storage limit.
        kit::AddImage(cell, ui::Color::clear());
        cell->AddComponent<ui::Button>()->onClick.AddListener([ref, d = c.detail] {
            if (ref) ref->ShowDetailPanel(d);
        });
        GameObject* popup = kit::MakeRect(cell, "Detail", {0.5f, 0}, {0, -44}, {kCellWidth + 40, 40});
        kit::AddImage(popup, kit::palette::panel);
        ui::Text* detail = kit::AddText(kit::MakeFill(popup, "Text", 4), "", 22);
        popup->SetActive(false);
        panel->detailPanels[c.detail] = popup;
        switch (c.detail) {
            case 0:
                panel->mineralText = amount, panel->mineralDetailText = detail;
                break;
            case 1:
                panel->gasText = amount, panel->gasDetailText = detail;
                break;
            case 2:
                panel->starchText = amount, panel->starchDetailText = detail;
                break;
            default:
                panel->radioactiveText = amount, panel->radioactiveDetailText = detail;
                break;
        }
    }
}

ui::Button* AddNavButton(MainViewContext& ctx, const std::string& name, const std::string& label,
                         std::function<void()> onClick) {
    return kit::MakeButton(ctx.navBar, name, label, {0, 0}, {0, 0}, {kCellWidth, kNavHeight - 16},
                           std::move(onClick));
}

}  // namespace scenes
