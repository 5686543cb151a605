#pragma once

#include <vector>

#include "persistence/records/GlobalEnums.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace platform::ui {
class Button;
class Image;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts {
struct StationModuleData;
class Timer;
namespace StationComponents {
class ModuleComponent;
}
}  // namespace com::Kelmora::Farholm::Scripts

namespace com::Kelmora::Farholm::Scripts::UIs {

class RequirementsPanelManager;

// The module upgrade panel: builds and upgrades one module kind, upgrades and staffs its components,
// and completes a running build once its time has come while the panel shows the module.
class ModuleUpgrade : public platform::Component {
public:
    platform::Ref<platform::ui::Image> moduleImage;
    platform::Ref<platform::ui::Text> moduleTitle;
    platform::Ref<platform::ui::Text> moduleLevel;
    platform::Ref<platform::ui::Text> componentTitle;
    platform::Ref<platform::ui::Text> componentDescription;
    platform::Ref<platform::ui::Text> structuralIntegrityText;
    platform::Ref<platform::ui::Text> damageText;
    platform::Ref<platform::ui::Text> upgradeButtonText;
    platform::Ref<platform::ui::Text> assignedWorkersText;
    platform::Ref<platform::ui::Text> currentLevelText;
    platform::Ref<platform::ui::Text> nextLevelText;
    platform::Ref<RequirementsPanelManager> requirementsPanel;
    platform::Ref<platform::ui::Button> adButton;
    platform::Ref<platform::ui::Button> upgradeButton;
    platform::Ref<platform::ui::Button> increaseWorkers;
    platform::Ref<platform::ui::Button> decreaseWorkers;
    platform::Ref<platform::ui::Button> moduleButton;

    int baseModuleMineral = 2000;
    int baseModuleGas = 500;
    int baseModuleOrganic = 350;
    int baseModuleRadioactive = 100;
    int baseModuleBlueprint = 0;
    int baseModuleGoldprint = 1;
    int baseComponentMineral = 400;
    int baseComponentGas = 50;
    int baseComponentOrganic = 10;
    int baseComponentRadioactive = 10;
    int baseComponentBlueprint = 1;
    int baseComponentGoldprint = 0;

    int mineralCount = 0;
    int gasCount = 0;
    int organicCount = 0;
    int radioactiveCount = 0;
    int blueprintCount = 0;
    int goldprintCount = 0;
    int assignedWorkers = 0;

    platform::Ref<platform::GameObject> workerPanel;
    platform::Ref<platform::GameObject> availableWorkerPanel;
    std::vector<platform::Ref<platform::ui::Image>> availableWorkerImages;
    platform::Ref<platform::GameObject> componentContainer;
    platform::Template<StationComponents::ModuleComponent> componentTemplate;
    platform::Ref<StationComponents::ModuleComponent> selectedComponent;
    platform::Ref<Timer> upgradeTimer;

    StationModuleTypes moduleType = StationModuleTypes::CommandCenter;
    bool isModule = true;

    // The station's record of the kind on show, or null while it has none. Looked up afresh each time:
    // records move when the module list grows.
    StationModuleData* moduleData() const;

    // --- Entry points ----------------------------------------------------------------------------------
    void LoadModule(StationModuleTypes type);
    void SelectModule();
    void SetSelectedComponent(StationComponents::ModuleComponent* component);
    void Upgrade();
    void AssignWorker();
    void UnassignWorker();

    // --- Parts ------------------------------------------------------------------------------------------
    void SetRequirements(bool forModule, int level);
    void DisplayComponents(bool show);
    void ClearComponents();
    void CheckForModuleUpgradeCompleted();
    bool UpgradeModuleLevel();
    bool UpgradeComponent();
    void AddRemoveWorker(int delta);
    void SetAvailableWorkerPanel();
    void FillAvailableWorkerPanel();
    void SetModuleButtonSelected();
    void SetModuleButtonSelected(bool selected);
    void SetComponentButtonColors(StationComponents::ModuleComponent* component);
    void SetMineralCount(int level);
    void SetGasCount(int level);
    void SetOrganicCount(int level);
    void SetRadioactiveCount(int level);
    void SetBlueprintCount(int level);
    void SetGoldprintCount(int level);

    // The station-wide worker pool: two per command center level.
    static int WorkerPool();
    // Whether the upgrade button may act on what is selected now.
    bool CanUpgrade() const;
    // Module work is attended by a worker drone: one must be idle, unless the scene has no fleet at all,
    // in which case the work runs unattended.
    static bool WorkerDroneReady();
    // The component buttons on show.
    const std::vector<platform::Ref<StationComponents::ModuleComponent>>& componentButtons() const {
        return components_;
    }

    void Start() override;
    void Update() override;
    void Describe(Fields& out) const override;

private:
    void ShowModuleLevels(const StationModuleData* data);
    void SetUpgradeButton(const char* label, bool enabled);
    void SetAdButtonShown(bool shown);
    void ShowNextLevel(int level);

    std::vector<platform::Ref<StationComponents::ModuleComponent>> components_;
    bool filledWorkerPanel_ = false;
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
