/*
 * Builds the screen where a station module and its components are inspected, staffed and upgraded,
 * and connects it to the station panel. BuildModuleUpgradePanel creates the object tree under the
 * main canvas and stores the parts that change at run time in a ModuleUpgrade component. Taps on
 * its module, worker and upgrade buttons go to that component's methods. Component buttons come
 * from a template handed to the panel, and a tap on one selects its own ModuleComponent. The tree
 * ends up hidden; when a hub with a station panel is present, a callback left there opens a module
 * through the research display.
 */
#include <string>

#include "fabrication/RequirementsPanelManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "research/ResearchUIManager.h"
#include "scenes/UiKit.h"
#include "scenes/fabrication/RequirementsPanelBuilder.h"
#include "scenes/ships/DroneUpgradePageBuilder.h"
#include "scenes/station/StationBuilder.h"
#include "station/ModuleComponent.h"
#include "station/ModuleUpgrade.h"
#include "station/Timer.h"
#include "ui/MainUIManager.h"
#include "ui/StationUIManager.h"

namespace scenes {

namespace S = com::Kelmora::Farholm::Scripts;
using platform::GameObject;
using platform::Vector2;
using S::StationComponents::ModuleComponent;
using S::UIs::ModuleUpgrade;
namespace ui = platform::ui;

namespace {

// Figures shown for the station's worker pool: two per command center level, up to level 20.
constexpr int kPoolFigures = 40;
// Figures on a component button: a level 20 component takes 9 workers.
constexpr int kComponentFigures = 9;
// Two cells and the 20 gap of the grid come to 490 + 20 + 490 = 1000, the width of the details
// block below them.
constexpr Vector2 kComponentCell{490, 136};
constexpr float kDetailsWidth = 1000;
// Also sets how far up the component list ends, so a change here moves the list, while the rows
// inside the block keep their fixed offsets from the bottom.
constexpr float kDetailsHeight = 880;

// The text gets an object of its own, so a caller can hide or move it through gameObject() without
// touching its neighbours.
ui::Text* Label(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                const std::string& text, int fontSize, ui::TextAnchor alignment = ui::TextAnchor::MiddleLeft,
                ui::Color color = kit::palette::text) {
    return kit::AddText(kit::MakeRect(parent, name, anchor, position, size), text, fontSize, alignment,
                        color);
}

// The button must have a child named "Text" that carries a Text component, because the result of
// Find is used directly.
ui::Text* ButtonLabel(ui::Button* button) {
    GameObject* text = button->gameObject()->transform.Find("Text")->gameObject();
    return text->GetComponent<ui::Text>();
}

// The main canvas takes the panel's taps; it gets a canvas and an event system if it has none yet.
void EnsureCanvas(GameObject* canvasObject) {
    // A canvas that is already there is left as it stands: neither its scaling nor its event
    // system is looked at.
    if (canvasObject->GetComponent<ui::Canvas>()) return;
    ui::RectTransform::Of(canvasObject);
    auto* canvas = canvasObject->AddComponent<ui::Canvas>();
    kit::ScaleFromReference(canvas);
    if (!canvasObject->GetComponent<ui::EventSystem>()) canvasObject->AddComponent<ui::EventSystem>();
}

}  // namespace

// A button whose own image is only its rim: the panel tints that image white when the button is
// chosen and grey when not, so the fill and the texts on it must be other graphics, or a chosen
// button would be white text on white.
GameObject* RimmedButton(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position,
                         Vector2 size, ui::Image*& rim) {
    // The rim goes on the root and is handed back through the reference, so that callers can use
    // it as the button's target graphic.
    GameObject* root = kit::MakeRect(parent, name, anchor, position, size);
    rim = kit::AddImage(root, ui::Color::grey());
    // The inset of 6 leaves a strip of the rim showing around the fill. The fill takes no taps, so
    // they land on the rim image behind it.
    kit::AddImage(kit::MakeFill(root, "Fill", 6), kit::palette::button)->raycastTarget = false;
    return root;
}

// Each call of the returned function builds a separate button under the given parent. The lambda
// captures nothing, so the template may outlive this call.
platform::Template<ModuleComponent> ModuleComponentTemplate() {
    return [](GameObject* parent) {
        ui::Image* rim = nullptr;
        GameObject* root = RimmedButton(parent, "ModuleComponent", {0.5f, 0.5f}, {0, 0}, kComponentCell, rim);
        auto* component = root->AddComponent<ModuleComponent>();
        // The component and the button share this one image: the component recolours it as its
        // background, and the button has it as target graphic.
        component->background = rim;
        auto* button = root->AddComponent<ui::Button>();
        button->targetGraphic = rim;
        // The raw pointer is sound because the button and the component sit on the same object.
        button->onClick.AddListener([component] { component->SetSelected(); });
        component->titleText = Label(root, "Title", {0.5f, 1}, {0, -10}, {kComponentCell.x - 24, 48}, "",
                                     kit::kBodyFont, ui::TextAnchor::MiddleCenter);
        // A long name shrinks to fit its box, from the body size down to the smallest readable
        // size.
        component->titleText->resizeTextForBestFit = true;
        component->titleText->resizeTextMinSize = kit::kMinFont;
        component->titleText->resizeTextMaxSize = kit::kBodyFont;
        component->levelText = Label(root, "Level", {0.5f, 1}, {0, -58}, {kComponentCell.x - 24, 40}, "",
                                     kit::kMinFont, ui::TextAnchor::MiddleCenter, kit::palette::dimText);
        // The width is nine steps of 30 and has to follow kComponentFigures. The last figure
        // starts at 30 * 8 + 4 = 244 and ends at 266, inside the 270.
        GameObject* figures = kit::MakeRect(root, "Workers", {0.5f, 0}, {0, 8}, {9 * 30.0f, 26});
        for (int i = 0; i < kComponentFigures; ++i) {
            GameObject* figure = kit::MakeRect(figures, "Worker" + std::to_string(i), {0, 0.5f}, {30.0f * i + 4, 0},
                                               {22, 26});
            auto* image = kit::AddImage(figure, ui::Color::white(), "Icons/PaperDoll_Small_Empty");
            image->raycastTarget = false;
            // Stored from left to right, so index 0 is the leftmost figure.
            component->workerImages.emplace_back(image);
        }
        return component;
    };
}

// The cost list's entries at a size a phone can read: the shared entry, enlarged.
static platform::Template<S::UIs::RequirementItemPanelManager> ReadableCostTemplate() {
    // The shared template is captured once and run first for every entry; the lines after it only
    // change sizes and places on what it returns.
    return [base = RequirementItemTemplate()](GameObject* parent) {
        S::UIs::RequirementItemPanelManager* entry = base(parent);
        GameObject* o = entry->gameObject();
        ui::RectTransform::Of(o)->sizeDelta = {200, 64};
        // The size is set here as well as in sizeDelta, since a layout group that controls its
        // children takes their size from the layout element.
        if (auto* layout = o->GetComponent<ui::LayoutElement>()) {
            layout->preferredWidth = 200;
            layout->preferredHeight = 64;
        }
        if (ui::Image* icon = entry->icon.get())
            ui::RectTransform::Of(icon->gameObject())->Place({0, 0.5f}, {0, 0}, {56, 56});
        if (ui::Text* count = entry->countText.get()) {
            // The count starts 8 after the 56 wide icon and fills the rest of the entry: 64 + 136
            // = 200.
            ui::RectTransform::Of(count->gameObject())->Place({0, 0.5f}, {64, 0}, {136, 64});
            count->fontSize = kit::kMinFont;
        }
        return entry;
    };
}

// ctx.canvas must be set, while ctx.hub may be null, in which case the panel is built without a
// way in from the station panel. Every call adds another panel, so call it once per canvas.
void BuildModuleUpgradePanel(MainViewContext& ctx) {
    EnsureCanvas(ctx.canvas);
    GameObject* root = kit::MakeFill(ctx.canvas, "ModuleUpgradePanel");
    // Full opacity keeps whatever lies behind the panel from showing through.
    kit::AddImage(root, kit::palette::panel.WithAlpha(1));
    auto* panel = root->AddComponent<ModuleUpgrade>();
    panel->upgradeTimer = root->AddComponent<S::Timer>();

    // The module entry, top left: icon, name and level; tapping it selects the module itself.
    ui::Image* rim = nullptr;
    GameObject* entry = RimmedButton(root, "ModuleButton", {0, 1}, {24, -24}, {660, kit::kMinTouch}, rim);
    ui::Button* moduleButton = entry->AddComponent<ui::Button>();
    moduleButton->targetGraphic = rim;
    moduleButton->onClick.AddListener([panel] { panel->SelectModule(); });
    panel->moduleButton = moduleButton;
    GameObject* icon = kit::MakeRect(entry, "ModuleImage", {0, 0.5f}, {16, 0}, {96, 96});
    panel->moduleImage = kit::AddImage(icon, ui::Color::white());
    panel->moduleImage->raycastTarget = false;
    panel->moduleTitle = Label(entry, "ModuleTitle", {0, 0.5f}, {128, 22}, {510, 52}, "", kit::kBodyFont + 4);
    panel->moduleLevel = Label(entry, "ModuleLevel", {0, 0.5f}, {128, -26}, {510, 44}, "", kit::kMinFont);

    // The component buttons, in a grid that has as many columns as the width takes, scrolling when a
    // short screen cannot show every row.
    GameObject* scroll = GameObject::Create("Components", root);
    auto* viewport = ui::RectTransform::Of(scroll);
    // The list stops above the details block: 24 margin + 880 block + 16 gap = 920 from the
    // bottom. At the top it leaves room for the module button with 24 on either side.
    viewport->Stretch(24, 24 + kDetailsHeight + 16, 24, 24 + kit::kMinTouch + 24);
    scroll->AddComponent<ui::RectMask2D>();
    auto* scroller = scroll->AddComponent<ui::ScrollRect>();
    scroller->horizontal = false;
    GameObject* container = GameObject::Create("ComponentContainer", scroll);
    auto* content = ui::RectTransform::Of(container);
    // Anchored along the top edge with the pivot there too, the content keeps the viewport's width
    // and grows downwards as rows are added.
    content->SetAnchors({0, 1}, {1, 1});
    content->pivot = {0.5f, 1};
    content->anchoredPosition = {0, 0};
    content->sizeDelta = {0, 0};
    auto* grid = container->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = kComponentCell;
    grid->spacing = {20, 16};
    grid->childAlignment = ui::TextAnchor::UpperCenter;
    // Takes the height from the grid's rows; without it the content would stay at height 0 and
    // there would be nothing to scroll.
    container->AddComponent<ui::ContentSizeFitter>()->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    scroller->content = content;
    scroller->viewport = viewport;
    panel->componentContainer = container;
    panel->componentTemplate = ModuleComponentTemplate();

    // Details of what is selected, along the bottom, in reach of the thumb; laid out from the bottom up.
    GameObject* details = kit::MakeRect(root, "Details", {0.5f, 0}, {0, 24}, {kDetailsWidth, kDetailsHeight});
    kit::AddImage(details, kit::palette::button.WithAlpha(0.25f));
    // Leaves 20 on each side, so full rows are 960 wide and the two half-width texts below get 480
    // each.
    const float inner = kDetailsWidth - 40;
    panel->componentTitle = Label(details, "ComponentTitle", {0.5f, 0}, {0, 800}, {inner, 64}, "", kit::kTitleFont - 8,
                                  ui::TextAnchor::MiddleCenter, kit::palette::accent);
    panel->componentDescription = Label(details, "ComponentDescription", {0.5f, 0}, {0, 660}, {inner, 130}, "",
                                        kit::kMinFont, ui::TextAnchor::UpperLeft);
    panel->structuralIntegrityText =
        Label(details, "StructuralIntegrity", {0, 0}, {20, 596}, {inner / 2, 56}, "", kit::kBodyFont);
    panel->damageText = Label(details, "DamageText", {1, 0}, {-20, 596}, {inner / 2, 56}, "Damaged", kit::kBodyFont,
                              ui::TextAnchor::MiddleRight, ui::Color::FromBytes(255, 117, 117));
    panel->damageText->gameObject()->SetActive(false);
    Label(details, "CurrentLevelCaption", {0.5f, 0}, {-200, 540}, {300, 48}, "Level", kit::kMinFont,
          ui::TextAnchor::MiddleCenter, kit::palette::dimText);
    Label(details, "NextLevelCaption", {0.5f, 0}, {200, 540}, {300, 48}, "Next", kit::kMinFont,
          ui::TextAnchor::MiddleCenter, kit::palette::dimText);
    panel->currentLevelText = Label(details, "CurrentLevel", {0.5f, 0}, {-200, 464}, {300, 72}, "", kit::kTitleFont,
                                    ui::TextAnchor::MiddleCenter);
    panel->nextLevelText = Label(details, "NextLevel", {0.5f, 0}, {200, 464}, {300, 72}, "", kit::kTitleFont,
                                 ui::TextAnchor::MiddleCenter);

    // Positions in this row count from its left edge: caption 0 to 300, minus from 320, count 468
    // to 588, plus from 608. The minus button has 148 before it would run into the count, which
    // limits kMinTouch.
    GameObject* workers = kit::MakeRect(details, "WorkerPanel", {0.5f, 0}, {0, 320}, {inner, kit::kMinTouch});
    panel->workerPanel = workers;
    Label(workers, "Caption", {0, 0.5f}, {0, 0}, {300, 64}, "Workers", kit::kBodyFont);
    panel->decreaseWorkers = kit::MakeButton(workers, "DecreaseWorkers", "-", {0, 0.5f}, {320, 0},
                                             {kit::kMinTouch, kit::kMinTouch}, [panel] { panel->UnassignWorker(); });
    panel->assignedWorkersText = Label(workers, "AssignedWorkers", {0, 0.5f}, {468, 0}, {120, kit::kMinTouch}, "0",
                                       kit::kBodyFont + 8, ui::TextAnchor::MiddleCenter);
    panel->increaseWorkers = kit::MakeButton(workers, "IncreaseWorkers", "+", {0, 0.5f}, {608, 0},
                                             {kit::kMinTouch, kit::kMinTouch}, [panel] { panel->AssignWorker(); });
    workers->SetActive(false);

    GameObject* pool = kit::MakeRect(details, "AvailableWorkerPanel", {0.5f, 0}, {0, 232}, {20 * 46.0f, 72});
    panel->availableWorkerPanel = pool;
    for (int i = 0; i < kPoolFigures; ++i) {
        const int row = i / 20, column = i % 20;
        // Twenty figures to a row, filled left to right and then downwards. Figure 27 is row 1,
        // column 7, so x = 5 + 46 * 7 = 327 and y = -2 - 36 = -38.
        GameObject* figure = kit::MakeRect(pool, "Worker" + std::to_string(i), {0, 1},
                                           {5 + 46.0f * column, -2 - 36.0f * row}, {30, 34});
        kit::AddImage(figure, ui::Color::white(), "Icons/PaperDoll_Small")->raycastTarget = false;
    }

    S::UIs::RequirementsPanelManager* costs = BuildRequirementsPanel(details);
    ui::RectTransform::Of(costs->gameObject())->Place({0.5f, 0}, {0, 152}, {inner, 64});
    // Replaces the template for this panel alone; the 64 high strip matches the height of the
    // enlarged entries.
    costs->requirementItemTemplate = ReadableCostTemplate();
    panel->requirementsPanel = costs;

    // The upgrade button and, while an upgrade runs, the speed-up beside it.
    panel->upgradeButton = kit::MakeButton(details, "UpgradeButton", "Upgrade", {0.5f, 0}, {-200, 8},
                                           {540, kit::kMinTouch}, [panel] { panel->Upgrade(); });
    panel->upgradeButtonText = ButtonLabel(panel->upgradeButton.get());
    // The speed-up video belongs to the rewarded-video service; the panel only shows and hides it.
    panel->adButton = kit::MakeButton(details, "AdButton", "Speed up", {0.5f, 0}, {280, 8}, {400, kit::kMinTouch});
    AttachAdButton(panel->adButton.get());
    panel->adButton->gameObject()->SetActive(false);

    root->SetActive(false);

    // The station panel's rows open it where it lives, on the construction panel, on the row's module;
    // the station panel makes way, so nothing of it is left under the construction panel's buttons.
    if (ctx.hub && ctx.hub->stationUI)
        if (auto* station = ctx.hub->stationUI->GetComponent<S::UIs::StationUIManager>())
            station->openModule = [list = platform::Ref<GameObject>(ctx.hub->stationUI)](StationModuleTypes type) {
                S::Research::ResearchUIManager* research = S::Research::ResearchUIManager::instance;
                // Checked before the list is hidden, so that without a research display the tap
                // leaves the station panel open. The instance is looked up at each tap, not when
                // the panel is built.
                if (!research) return;
                if (list) list->SetActive(false);
                research->OpenDisplay();
                // The enum's numeric value picks the content, so the order of StationModuleTypes
                // has to agree with the numbers ShowContent expects.
                research->ShowContent(static_cast<int>(type));
            };
}

}  // namespace scenes
