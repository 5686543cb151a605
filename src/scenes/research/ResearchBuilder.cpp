#include "scenes/research/ResearchBuilder.h"

#include <array>
#include <string>

#include "fabrication/RequirementsPanelManager.h"
#include "platform/core/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "research/ResearchItemDisplay.h"
#include "research/ResearchUIManager.h"
#include "research/TechResearch.h"
#include "scenes/UiKit.h"
#include "scenes/fabrication/RequirementsPanelBuilder.h"
#include "scenes/research/SelectorRows.h"
#include "scenes/ships/DroneUpgradePageBuilder.h"
#include "scenes/ui/OverlayBuilder.h"
#include "ships/ShipUpgrade.h"
#include "station/ModuleTypeNames.h"
#include "station/ModuleUpgrade.h"
#include "ui/CloseOnBack.h"
#include "ui/MainUIManager.h"

namespace scenes {

namespace S = com::Kelmora::Farholm::Scripts;
namespace R = S::Research;
namespace UIs = S::UIs;
using platform::GameObject;
using platform::Ref;
using platform::Vector2;
namespace ui = platform::ui;

namespace {

constexpr float kRow = kit::kMinTouch;
constexpr float kHeaderTop = 210;
constexpr float kRowGap = 16;
constexpr float kSelectorTop = kHeaderTop + kRow + kRowGap;
constexpr float kContentTop = kSelectorTop + kRow + kRowGap;
constexpr float kButtonGap = 8;
// A selector button holds the longest word of any language's module or drone names ("Trockendock")
// at the smallest text size.
constexpr float kNarrowestSelectorButton = 240;
// A module button's icon, above its name.
constexpr float kIcon = 60;
constexpr float kIconInset = 8;

// Research cards: the topics' positions are laid out two columns 820 apart; here they are drawn closer
// together and further apart in height, in a scrolling tab, so the longest description fits above the
// unlock panel.
constexpr Vector2 kCardSize{470, 560};
// Across, 820 * 0.6 = 492 between columns leaves 22 beside a card 470 wide. Making the cards wider
// means raising x as well, or the columns overlap.
constexpr Vector2 kPositionScale{0.6f, 1.35f};
constexpr float kFirstRowY = 220 * kPositionScale.y;
// The topics' vertical spread, (220 + 937) * 1.35, is about 1562. One card height is added because
// the first and last cards reach half a card beyond their positions, and 60 more for margins:
// about 2182 in all.
constexpr float kTabHeight = (220 + 937) * kPositionScale.y + kCardSize.y + 60;
// From the card's top: the title, then the description down to the unlock panel along the bottom.
constexpr float kTitleHeight = 52;
constexpr float kDescriptionTop = 16 + kTitleHeight + 8;
constexpr float kUnlockHeight = 190;
// What is left between title and unlock panel: 560 - 76 - 190 - 24 = 270. The 24 covers the 12 the
// panel is raised from the card's bottom edge and 12 of space above it.
constexpr float kDescriptionHeight = kCardSize.y - kDescriptionTop - kUnlockHeight - 24;

// A row stretched across the panel, `top` below its top edge, one button high.
GameObject* StretchedRow(GameObject* parent, const std::string& name, float top) {
    GameObject* row = GameObject::Create(name, parent);
    auto* rect = ui::RectTransform::Of(row);
    rect->SetAnchors({0, 1}, {1, 1});
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {-32, kRow};
    rect->anchoredPosition = {0, -top};
    return row;
}

// The header's row, whose three buttons share the width.
GameObject* HeaderRow(GameObject* parent) {
    GameObject* row = StretchedRow(parent, "Selectors", kHeaderTop);
    row->AddComponent<ui::HorizontalLayoutGroup>()->spacing = kButtonGap;
    return row;
}

// A selector under the header, laid out in rows by the panel's SelectorRows.
GameObject* SelectorRow(GameObject* parent, const std::string& name, SelectorRows& layout) {
    GameObject* row = StretchedRow(parent, name, kSelectorTop);
    layout.selectors.emplace_back(row->AddComponent<ui::GridLayoutGroup>());
    return row;
}

// A button of a row; a selector's labels (`sameSize`) keep one size along the row where the words allow
// it, rather than each as large as it fits.
ui::Button* RowButton(GameObject* row, const std::string& name, const std::string& label,
                      std::function<void()> onClick, bool sameSize = false) {
    ui::Button* button = kit::MakeButton(row, name, label, {0, 0}, {0, 0}, {kRow, kRow}, std::move(onClick));
    auto* text = button->gameObject()->transform.Find("Text")->gameObject()->GetComponent<ui::Text>();
    text->fontSize = kit::kMinFont;
    if (sameSize) text->fontSize = text->resizeTextMaxSize = kit::kBodyFont;
    return button;
}

// A module kind's selector button: its icon over its name, so a player finds a module at a glance and
// still reads which one it is.
ui::Button* ModuleButton(GameObject* row, StationModuleTypes type, const char* label, std::function<void()> onClick) {
    ui::Button* button =
        RowButton(row, "Module" + std::to_string(static_cast<int>(type)), label, std::move(onClick), true);
    GameObject* o = button->gameObject();
    ui::Image* icon = kit::AddImage(kit::MakeRect(o, "Icon", {0.5f, 1}, {0, -kIconInset}, {kIcon, kIcon}),
                                    ui::Color::white(), "Icons/" + std::string(S::ModuleTypeName(type)) + "Icon");
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    ui::RectTransform::Of(o->transform.Find("Text")->gameObject())->Stretch(8, 4, 8, kIconInset + kIcon);
    return button;
}

platform::Template<R::ResearchItemDisplay> ResearchCardTemplate() {
    return [](GameObject* parent) {
        GameObject* root = GameObject::Create("ResearchItem", parent);
        auto* rect = ui::RectTransform::Of(root);
        rect->SetAnchors({0.5f, 1}, {0.5f, 1});
        rect->sizeDelta = kCardSize;
        kit::AddImage(root, kit::palette::button.WithAlpha(0.35f));
        auto* card = root->AddComponent<R::ResearchItemDisplay>();
        card->positionScale = kPositionScale;
        card->positionOffset = {0, -(kFirstRowY + kCardSize.y / 2 + 20)};
        card->titleText =
            kit::AddText(kit::MakeRect(root, "Title", {0.5f, 1}, {0, -16}, {kCardSize.x - 24, kTitleHeight}),
                         "", 34, ui::TextAnchor::MiddleCenter, kit::palette::accent);
        card->descriptionText =
            kit::AddText(kit::MakeRect(root, "Description", {0.5f, 1}, {0, -kDescriptionTop},
                                       {kCardSize.x - 32, kDescriptionHeight}),
                         "", kit::kMinFont, ui::TextAnchor::UpperLeft);

        GameObject* unlock =
            kit::MakeRect(root, "UnlockPanel", {0.5f, 0}, {0, 12}, {kCardSize.x - 24, kUnlockHeight});
        card->unlockPanel = unlock;
        card->researchedMark = kit::AddText(kit::MakeRect(root, "Researched", {0.5f, 0}, {0, 12}, {kCardSize.x - 24, kRow}),
                                            "Done", 34, ui::TextAnchor::MiddleCenter, kit::palette::accent)
                                   ->gameObject();
        card->researchedMark->SetActive(false);
        auto* costs = BuildRequirementsPanel(unlock, "Requirements");
        ui::RectTransform::Of(costs->gameObject())->Place({0.5f, 1}, {0, -10}, {200, 40});
        card->requirements = costs;
        Ref<R::ResearchItemDisplay> ref = card;
        card->unlockButton =
            kit::MakeButton(unlock, "UnlockButton", "Research", {0.5f, 0}, {0, 8}, {320, kRow}, [ref] {
                if (ref) ref->Unlock();
            });
        card->unlockButtonText =
            card->unlockButton->gameObject()->transform.Find("Text")->gameObject()->GetComponent<ui::Text>();
        card->unlockButtonText->fontSize = 34;
        return card;
    };
}

// A vertical scroll area filling `parent`; returns its content, which holds the tabs.
GameObject* ScrollingContent(GameObject* parent) {
    GameObject* scroll = kit::MakeFill(parent, "Scroll");
    scroll->AddComponent<ui::RectMask2D>();
    auto* scroller = scroll->AddComponent<ui::ScrollRect>();
    scroller->horizontal = false;
    GameObject* content = GameObject::Create("Content", scroll);
    auto* rect = ui::RectTransform::Of(content);
    // Anchored and pivoted at the top edge, the content hangs down from the viewport's top, so
    // position 0 shows the first row and the fixed height extends below.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, kTabHeight};
    rect->anchoredPosition = {0, 0};
    scroller->content = rect;
    // The scroll object is its own viewport, and the mask on it cuts off cards that are scrolled
    // out.
    scroller->viewport = ui::RectTransform::Of(scroll);
    return content;
}

}  // namespace

void BuildResearch(MainViewContext& ctx) {
    auto* research = GameObject::Create("ResearchUIManager", ctx.world)->AddComponent<R::ResearchUIManager>();
    Ref<R::ResearchUIManager> ref = research;

    GameObject* panel = kit::MakeFill(ctx.canvas, "ResearchUI");
    kit::AddImage(panel, kit::palette::panel);
    research->constructionPanel = panel;
    // The title ends short of the close button, whatever the panel's width.
    GameObject* title = kit::MakeRect(panel, "Title", {0, 1}, {300, -75}, {-300 - 320, 80});
    ui::RectTransform::Of(title)->SetAnchors({0, 1}, {1, 1});
    kit::AddText(title, "Construction", 48, ui::TextAnchor::MiddleLeft);
    ui::Button* close =
        kit::MakeButton(panel, "CloseButton", "Close", {1, 1}, {-110, -75}, {190, kRow}, [ref] {
            if (ref) ref->Close();
        });
    // The module view it shows lies outside it, so the back key closes the panel the way its button
    // does, module view and all.
    panel->AddComponent<UIs::CloseOnBack>()->closeButton = close;

    GameObject* selectors = HeaderRow(panel);
    research->stationSelectorButton = RowButton(selectors, "ModulesButton", "Modules", [ref] {
        if (ref) ref->ShowStationModules();
    });
    research->droneSelectorButton = RowButton(selectors, "DronesButton", "Drones", [ref] {
        if (ref) ref->ShowDroneSelector();
    });
    research->techSelectorButton = RowButton(selectors, "TechnologiesButton", "Technologies", [ref] {
        if (ref) ref->ShowTechSelector();
    });

    auto* layout = panel->AddComponent<SelectorRows>();
    layout->top = kSelectorTop;
    layout->buttonHeight = kRow;
    layout->gap = kButtonGap;
    layout->narrowest = kNarrowestSelectorButton;
    layout->contentGap = kRowGap;
    GameObject* stationRow = SelectorRow(panel, "StationSelector", *layout);
    research->stationSelector = stationRow;
    constexpr std::array<const char*, 7> kModules{"Command", "Drones",     "Industry", "Power",
                                                  "Farm",    "Habitation", "Drydock"};
    for (size_t kind = 0; kind < kModules.size(); ++kind)
        research->stationButtons.emplace_back(
            ModuleButton(stationRow, static_cast<StationModuleTypes>(kind), kModules[kind], [ref, kind] {
                if (ref) ref->ShowContent(static_cast<int>(kind));
            }));

    GameObject* droneRow = SelectorRow(panel, "DroneSelector", *layout);
    research->droneSelector = droneRow;
    constexpr std::array<const char*, 4> kDrones{"Worker", "Mining", "Combat", "Sentry"};
    for (size_t i = 0; i < kDrones.size(); ++i)
        research->droneButtons.emplace_back(RowButton(
            droneRow, std::string(kDrones[i]) + "Button", kDrones[i],
            [ref, view = static_cast<int>(7 + i)] {
                if (ref) ref->ShowContent(view);
            },
            true));

    GameObject* techRow = SelectorRow(panel, "TechSelector", *layout);
    research->techSelector = techRow;
    constexpr std::array<const char*, 3> kTabs{"General", "Module", "Drone"};
    for (size_t i = 0; i < kTabs.size(); ++i)
        research->techButtons.emplace_back(RowButton(
            techRow, std::string(kTabs[i]) + "Tab", kTabs[i],
            [ref, view = static_cast<int>(i)] {
                if (ref) ref->ShowResearch(view);
            },
            true));

    GameObject* content = kit::MakeFill(panel, "Content");
    ui::RectTransform::Of(content)->Stretch(0, 0, 0, kContentTop);
    layout->content.emplace_back(ui::RectTransform::Of(content));

    GameObject* tech = kit::MakeFill(content, "Technologies");
    research->techContent = tech;
    auto* tabs = tech->AddComponent<R::TechResearch>();
    GameObject* scrolled = ScrollingContent(tech);
    tabs->generalPanel = kit::MakeFill(scrolled, "GeneralPanel");
    tabs->modulePanel = kit::MakeFill(scrolled, "ModulePanel");
    tabs->dronePanel = kit::MakeFill(scrolled, "DronePanel");
    tabs->researchItemTemplate = ResearchCardTemplate();
    research->techResearch = tabs;

    // The drone kinds' upgrade page: the selector's kind buttons load it.
    GameObject* drones = kit::MakeFill(content, "DroneContent");
    const Ref<S::Ships::ShipUpgrade> page = MakeShipUpgradePage(drones);
    research->droneContent = drones;
    research->showDroneUpgrades = [page](S::Ships::ShipType kind) {
        if (page) page->LoadShip(kind);
    };
    drones->SetActive(false);

    // The module upgrade view takes the content area, drawn over the construction panel.
    if (platform::Transform* found = ctx.canvas->transform.Find("ModuleUpgradePanel")) {
        GameObject* moduleView = found->gameObject();
        if (auto* upgrade = moduleView->GetComponent<com::Kelmora::Farholm::Scripts::UIs::ModuleUpgrade>()) {
            ui::RectTransform::Of(moduleView)->Stretch(0, 0, 0, kContentTop);
            layout->content.emplace_back(ui::RectTransform::Of(moduleView));
            found->SetAsLastSibling();
            research->moduleUpgrade = upgrade;
        }
    }
    tech->SetActive(false);
    panel->SetActive(false);

    ctx.hub->researchUI = panel;
    AddNavButton(ctx, "ResearchButton", "Research", [ref] {
        if (ref) ref->OpenDisplay();
    });
}

}  // namespace scenes
