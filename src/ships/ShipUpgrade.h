#pragma once

#include <optional>
#include <vector>

#include "persistence/records/ShipEnums.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/ui/Color.h"

namespace platform::ui {
class Button;
class Image;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts {
class Timer;
namespace UIs {
class RequirementsPanelManager;
}
}  // namespace com::Kelmora::Farholm::Scripts

namespace com::Kelmora::Farholm::Scripts::Ships {

class ShipComponent;
struct ShipData;

// The drone upgrade page: one drone kind with its level and component tiles. Raising the kind takes a
// minute on the page's timer; a component rises at once, never past the kind's level.
class ShipUpgrade : public platform::Component {
public:
    static constexpr int baseShipMineral = 500, baseShipGas = 100, baseShipOrganic = 0, baseShipRadioactive = 100,
                         baseShipBlueprint = 0, baseShipGoldprint = 1;
    static constexpr int baseComponentMineral = 400, baseComponentGas = 50, baseComponentOrganic = 10,
                         baseComponentRadioactive = 10, baseComponentBlueprint = 1, baseComponentGoldprint = 0;
    // The next-level figure of a component is shown below this level only.
    static constexpr int kMaxComponentLevel = 20;

    platform::Ref<platform::ui::Image> shipImage;
    platform::Ref<platform::ui::Text> shipTitle, shipLevel, componentTitle, componentDescription, upgradeButtonText,
        currentLevelText, nextLevelText;
    platform::Ref<UIs::RequirementsPanelManager> requirementsPanel;
    platform::Ref<platform::ui::Button> adButton, upgradeButton, shipButton;
    platform::Ref<platform::GameObject> componentContainer;
    platform::Template<ShipComponent> componentTemplate;
    platform::Ref<Timer> upgradeTimer;

    ShipType shipType = ShipType::WorkerDrone;
    platform::Ref<ShipComponent> selectedComponent;
    bool isShip = true;
    int mineralCount = 0, gasCount = 0, organicCount = 0, radioactiveCount = 0, blueprintCount = 0,
        goldprintCount = 0;

    // The kind record on show, looked up afresh: a reloaded save replaces it.
    ShipData* shipData() const;

    void LoadShip(ShipType type);
    void SelectShip();
    void SetSelectedComponent(ShipComponent* component);
    void Upgrade();

    // Whether the page may offer the kind at all: the sentry waits for its research.
    static bool IsKindAvailable(ShipType type);
    // Whether the upgrade button may act on what is selected now.
    bool CanUpgrade() const;
    const std::vector<platform::Ref<ShipComponent>>& tiles() const { return tiles_; }

    void Update() override;
    void Describe(Fields& out) const override;

private:
    void SetKindPrice(int level);
    void SetComponentPrice(int level);
    void ShowPrice();
    void ShowKindLevels();
    void ShowNextLevel(int level);
    void RebuildTiles();
    void Tint();
    void CheckForUpgradeCompleted();
    void SetUpgradeButton(const char* label, bool enabled);

    std::vector<platform::Ref<ShipComponent>> tiles_;
    // The kind button's own colour, dimmed while a component is selected.
    std::optional<platform::ui::Color> shipButtonColor_;
};

}  // namespace com::Kelmora::Farholm::Scripts::Ships
