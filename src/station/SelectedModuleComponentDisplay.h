#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform::ui {
class Button;
class Image;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts::StationComponents {
class ModuleComponent;
}

namespace com::Kelmora::Farholm::Scripts::UIs {

class RequirementsPanelManager;
class StationModuleBase;

// The detail area of a module kind's own panel: the module or component on show with its levels,
// price, workers and the build or upgrade button.
class SelectedModuleComponentDisplay : public platform::Component {
public:
    platform::Ref<platform::ui::Text> titleText, description, currentLevelText, nextLevelText, damageText,
        structuralIntegrityText, assignedWorkersText, upgradeButtonText;
    platform::Ref<StationComponents::ModuleComponent> selectedComponent;
    platform::Ref<RequirementsPanelManager> requirementsPanel;
    platform::Ref<platform::ui::Button> adButton, upgradeButton, increaseWorkers, decreaseWorkers;
    int mineralCount = 0, gasCount = 0, organicCount = 0, radioactiveCount = 0, assignedWorkers = 0;
    bool isModule = true;
    platform::Ref<platform::GameObject> workerPanel, availableWorkerPanel;
    std::vector<platform::Ref<platform::ui::Image>> availableWorkerImages;
    platform::Ref<StationModuleBase> module;

    void InitComponentDisplay();
    void SetSelectedComponent(StationComponents::ModuleComponent* component);
    void SetRequirements(bool forModule, int level);
    void SetModuleButtonSelected();
    void FillAvailableWorkerPanel();
    void SetAvailableWorkerPanel();
    void AssignWorker();
    void UnassignWorker();
    void AddRemoveWorker(int delta);
    void DecrementResources();
    // Left to the scene's buttons: the panel's build button starts the work and takes the price.
    void Upgrade() {}
    // What the panel's build or upgrade button does: the module's work, or the selected component's
    // next level, paid with the price shown.
    void UpgradeClick();

    void Update() override;

private:
    void SetButton(const char* label, bool enabled);
    bool Affordable() const;
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
