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

// The bar along the top: six cells, each an icon over its figure, sharing the screen's width; on a
// phone held upright each cell is a little wider than a finger.
constexpr float kBarPadding = 8;
constexpr float kBarHeight = kit::kMinTouch + 2 * kBarPadding;
constexpr float kIconSize = 60;
// The bar of panel buttons along the bottom wraps into further rows when they do not fit in one.
constexpr platform::Vector2 kNavCell{200, kit::kMinTouch};
constexpr float kNavSpacing = 12;
constexpr float kNavPadding = 16;
constexpr platform::Vector2 kDetailSize{420, 112};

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
    ui::RectTransform* navRect = ui::RectTransform::Of(nav);
    navRect->SetAnchors({0, 0}, {1, 0});
    navRect->pivot = {0.5f, 0};
    navRect->sizeDelta = {0, kNavCell.y + 2 * kNavPadding};
    navRect->anchoredPosition = {0, 0};
    kit::AddImage(nav, kit::palette::panel);
    auto* grid = nav->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = kNavCell;
    grid->spacing = {kNavSpacing, kNavSpacing};
    grid->padding = {kNavPadding, kNavPadding, kNavPadding, kNavPadding};
    grid->childAlignment = ui::TextAnchor::LowerCenter;
    nav->AddComponent<ui::ContentSizeFitter>()->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    ctx.navBar = nav;
    hub->bottomBar = navRect;

    GameObject* bar = GameObject::Create("ResourceBar", overlay);
    ui::RectTransform* barRect = ui::RectTransform::Of(bar);
    barRect->SetAnchors({0, 1}, {1, 1});
    barRect->pivot = {0.5f, 1};
    barRect->sizeDelta = {0, kBarHeight};
    barRect->anchoredPosition = {0, 0};
    hub->topBar = barRect;
    kit::AddImage(bar, kit::palette::panel);
    auto* row = bar->AddComponent<ui::HorizontalLayoutGroup>();
    row->padding = {kBarPadding, kBarPadding, kBarPadding, kBarPadding};
    auto* panel = bar->AddComponent<UIs::ResourcePanelManager>();
    Ref<UIs::ResourcePanelManager> ref = panel;

    for (size_t i = 0; i < kCells.size(); ++i) {
        const Cell& c = kCells[i];
        GameObject* cell = GameObject::Create(c.name, bar);
        ui::RectTransform::Of(cell);
        kit::AddImage(kit::MakeRect(cell, "Icon", {0.5f, 1}, {0, -6}, {kIconSize, kIconSize}), ui::Color::white(),
                      std::string("Icons/") + c.name + "Icon")
            ->raycastTarget = false;
        ui::Text* amount = kit::AddText(kit::MakeRect(cell, "Text", {0.5f, 0}, {0, 4}, {168, 54}), "",
                                        kit::kBodyFont + 4);
        amount->resizeTextForBestFit = true;
        amount->resizeTextMinSize = kit::kMinFont;
        amount->resizeTextMaxSize = amount->fontSize;
        if (c.detail < 0) {
            (std::string(c.name) == "Money" ? panel->moneyText : panel->crystalText) = amount;
            continue;
        }
        // Tapping a raw resource shows its exact amount against the storage limit.
        kit::AddImage(cell, ui::Color::clear());
        cell->AddComponent<ui::Button>()->onClick.AddListener([ref, d = c.detail] {
            if (ref) ref->ShowDetailPanel(d);
        });
        // Hung below its cell, and slid along it the further the cell sits to the right, so the pop-up
        // of the first cell starts at the screen's left edge and that of the last ends at the right.
        const float along = static_cast<float>(i) / (kCells.size() - 1);
        GameObject* popup = kit::MakeRect(cell, "Detail", {along, 0}, {0, -kBarPadding - 4}, kDetailSize);
        ui::RectTransform::Of(popup)->pivot = {along, 1};
        kit::AddImage(popup, kit::palette::panel);
        ui::Text* detail = kit::AddText(kit::MakeFill(popup, "Text", 8), "", kit::kBodyFont + 4);
        detail->resizeTextForBestFit = true;
        detail->resizeTextMinSize = kit::kMinFont;
        detail->resizeTextMaxSize = detail->fontSize;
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
    ui::Button* button = kit::MakeButton(ctx.navBar, name, label, {0, 0}, {0, 0}, kNavCell, std::move(onClick));
    // A long word on a narrow button: one line, as large as fits, in every language.
    if (auto* text = button->gameObject()->GetComponentInChildren<ui::Text>(true)) {
        text->horizontalOverflow = ui::HorizontalWrapMode::Overflow;
        text->resizeTextForBestFit = true;
        text->resizeTextMaxSize = text->fontSize;
        text->resizeTextMinSize = kit::kMinFont;
    }
    return button;
}

}  // namespace scenes
