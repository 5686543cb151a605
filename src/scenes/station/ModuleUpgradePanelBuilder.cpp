#include <string>

#include "fabrication/RequirementsPanelManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/UiKit.h"
#include "scenes/fabrication/RequirementsPanelBuilder.h"
#include "scenes/ships/DroneUpgradePageBuilder.h"
#include "scenes/station/StationBuilder.h"
#include "station/ModuleComponent.h"
#include "station/ModuleUpgrade.h"
#include "station/Timer.h"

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

ui::Text* Label(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                const std::string& text, int fontSize, ui::TextAnchor alignment = ui::TextAnchor::MiddleLeft,
                ui::Color color = kit::palette::text) {
    return kit::AddText(kit::MakeRect(parent, name, anchor, position, size), text, fontSize, alignment,
                        color);
}

ui::Text* ButtonLabel(ui::Button* button) {
    GameObject* text = button->gameObject()->transform.Find("Text")->gameObject();
    return text->GetComponent<ui::Text>();
}

// The main canvas takes the panel's taps; it gets a canvas and an event system if it has none yet.
void EnsureCanvas(GameObject* canvasObject) {
    if (canvasObject->GetComponent<ui::Canvas>()) return;
    ui::RectTransform::Of(canvasObject);
    auto* canvas = canvasObject->AddComponent<ui::Canvas>();
    kit::ScaleFromReference(canvas);
    if (!canvasObject->GetComponent<ui::EventSystem>()) canvasObject->AddComponent<ui::EventSystem>();
}

}  // namespace

platform::Template<ModuleComponent> ModuleComponentTemplate() {
    return [](GameObject* parent) {
        GameObject* root = kit::MakeRect(parent, "ModuleComponent", {0.5f, 0.5f}, {0, 0}, {170, 78});
        auto* component = root->AddComponent<ModuleComponent>();
        component->background = kit::AddImage(root, kit::palette::button);
        auto* button = root->AddComponent<ui::Button>();
        button->onClick.AddListener([component] { component->SetSelected(); });
        component->titleText =
            Label(root, "Title", {0.5f, 1}, {0, -14}, {160, 24}, "", 17, ui::TextAnchor::MiddleCenter);
        component->levelText = Label(root, "Level", {0.5f, 1}, {0, -36}, {160, 20}, "", 14,
                                     ui::TextAnchor::MiddleCenter, kit::palette::dimText);
        GameObject* figures = kit::MakeRect(root, "Workers", {0.5f, 0}, {0, 14}, {160, 18});
        for (int i = 0; i < kComponentFigures; ++i) {
            GameObject* figure =
                kit::MakeRect(figures, "Worker" + std::to_string(i), {0, 0.5f}, {9 + 17.5f * i, 0}, {14, 18});
            auto* image = kit::AddImage(figure, ui::Color::white(), "Icons/PaperDoll_Small_Empty");
            image->raycastTarget = false;
            component->workerImages.emplace_back(image);
        }
        return component;
    };
}

void BuildModuleUpgradePanel(MainViewContext& ctx) {
    EnsureCanvas(ctx.canvas);
    GameObject* root = kit::MakeFill(ctx.canvas, "ModuleUpgradePanel");
    kit::AddImage(root, kit::palette::panel);
    auto* panel = root->AddComponent<ModuleUpgrade>();
    panel->upgradeTimer = root->AddComponent<S::Timer>();

    // The module entry, top left: icon, name and level; tapping it selects the module itself.
    ui::Button* moduleButton = kit::MakeButton(root, "ModuleButton", "", {0, 1}, {170, -60}, {320, 100},
                                               [panel] { panel->SelectModule(); });
    GameObject* entry = moduleButton->gameObject();
    panel->moduleButton = moduleButton;
    GameObject* icon = kit::MakeRect(entry, "ModuleImage", {0, 0.5f}, {50, 0}, {80, 80});
    panel->moduleImage = kit::AddImage(icon, ui::Color::white());
    panel->moduleImage->raycastTarget = false;
    panel->moduleTitle = Label(entry, "ModuleTitle", {0, 0.5f}, {200, 16}, {220, 36}, "", 26);
    panel->moduleLevel = Label(entry, "ModuleLevel", {0, 0.5f}, {200, -22}, {220, 30}, "", 20);

    // The component buttons sit where their records place them around the container's centre.
    GameObject* container = kit::MakeRect(root, "ComponentContainer", {0.36f, 0.45f}, {0, 0}, {820, 560});
    panel->componentContainer = container;
    panel->componentTemplate = ModuleComponentTemplate();

    // Details of what is selected, on the right.
    GameObject* details = kit::MakeRect(root, "Details", {1, 0.5f}, {-230, 0}, {440, 680});
    kit::AddImage(details, kit::palette::panel.WithAlpha(0.6f));
    panel->componentTitle = Label(details, "ComponentTitle", {0.5f, 1}, {0, -30}, {420, 40}, "", 28,
                                  ui::TextAnchor::MiddleCenter, kit::palette::accent);
    panel->componentDescription = Label(details, "ComponentDescription", {0.5f, 1}, {0, -100}, {420, 90}, "",
                                        18, ui::TextAnchor::UpperLeft);
    panel->structuralIntegrityText =
        Label(details, "StructuralIntegrity", {0.5f, 1}, {-100, -170}, {200, 30}, "", 20);
    panel->damageText = Label(details, "DamageText", {0.5f, 1}, {100, -170}, {200, 30}, "Damaged", 20,
                              ui::TextAnchor::MiddleRight, ui::Color::FromBytes(255, 117, 117));
    panel->damageText->gameObject()->SetActive(false);
    Label(details, "CurrentLevelCaption", {0.5f, 1}, {-110, -215}, {160, 26}, "Level", 18,
          ui::TextAnchor::MiddleCenter, kit::palette::dimText);
    Label(details, "NextLevelCaption", {0.5f, 1}, {110, -215}, {160, 26}, "Next", 18,
          ui::TextAnchor::MiddleCenter, kit::palette::dimText);
    panel->currentLevelText = Label(details, "CurrentLevel", {0.5f, 1}, {-110, -250}, {160, 40}, "", 32,
                                    ui::TextAnchor::MiddleCenter);
    panel->nextLevelText =
        Label(details, "NextLevel", {0.5f, 1}, {110, -250}, {160, 40}, "", 32, ui::TextAnchor::MiddleCenter);

    GameObject* workers = kit::MakeRect(details, "WorkerPanel", {0.5f, 1}, {0, -320}, {420, 60});
    panel->workerPanel = workers;
    Label(workers, "Caption", {0, 0.5f}, {70, 0}, {140, 40}, "Workers", 20);
    panel->decreaseWorkers = kit::MakeButton(workers, "DecreaseWorkers", "-", {0.5f, 0.5f}, {10, 0}, {50, 50},
                                             [panel] { panel->UnassignWorker(); });
    panel->assignedWorkersText = Label(workers, "AssignedWorkers", {0.5f, 0.5f}, {75, 0}, {60, 50}, "0", 26,
                                       ui::TextAnchor::MiddleCenter);
    panel->increaseWorkers = kit::MakeButton(workers, "IncreaseWorkers", "+", {0.5f, 0.5f}, {140, 0},
                                             {50, 50}, [panel] { panel->AssignWorker(); });
    workers->SetActive(false);

    GameObject* pool = kit::MakeRect(details, "AvailableWorkerPanel", {0.5f, 1}, {0, -385}, {420, 50});
    panel->availableWorkerPanel = pool;
    for (int i = 0; i < kPoolFigures; ++i) {
        const int row = i / 20, column = i % 20;
        GameObject* figure = kit::MakeRect(pool, "Worker" + std::to_string(i), {0, 1},
                                           {11 + 20.5f * column, -12 - 24.0f * row}, {16, 22});
        kit::AddImage(figure, ui::Color::white(), "Icons/PaperDoll_Small")->raycastTarget = false;
    }

    S::UIs::RequirementsPanelManager* costs = BuildRequirementsPanel(details);
    ui::RectTransform::Of(costs->gameObject())->Place({0.5f, 0}, {0, 190}, {420, 44});
    panel->requirementsPanel = costs;

    panel->upgradeButton = kit::MakeButton(details, "UpgradeButton", "Upgrade", {0.5f, 0}, {0, 110},
                                           {300, 70}, [panel] { panel->Upgrade(); });
    panel->upgradeButtonText = ButtonLabel(panel->upgradeButton.get());
    // The speed-up video belongs to the rewarded-video service; the panel only shows and hides it.
    panel->adButton = kit::MakeButton(details, "AdButton", "Speed up", {0.5f, 0}, {0, 40}, {220, 50});
    AttachAdButton(panel->adButton.get());
    panel->adButton->gameObject()->SetActive(false);

    root->SetActive(false);
}

}  // namespace scenes
