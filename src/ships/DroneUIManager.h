#pragma once

#include <array>
#include <functional>

#include "persistence/records/ShipEnums.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform::ui {
class Button;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts::Ships {
class DroneControlArmDisplay;
}

namespace com::Kelmora::Farholm::Scripts::UIs {

class RequirementsPanelManager;

// The drone panel: the drones docked on one arm of the drone control module with their controls, the
// turn from arm to arm, the purchase sheet for new drones and the way to the sentry view.
class DroneUIManager : public platform::Component {
public:
    static inline DroneUIManager* instance = nullptr;
    // Drones per arm.
    static constexpr int offset = 4;

    platform::Ref<platform::GameObject> mainUI;
    int armIndex = 0;
    platform::Ref<platform::ui::Text> droneArmNumber;
    platform::Ref<platform::GameObject> arm0, arm1, arm2, arm3;
    std::array<platform::Ref<platform::ui::Button>, offset> droneButtons;
    std::array<platform::Ref<Ships::DroneControlArmDisplay>, offset> droneAnchors;
    platform::Ref<platform::GameObject> newDronePanel;
    platform::Ref<platform::GameObject> dronePanel;
    // Absent while the scene has no sentry view.
    platform::Ref<platform::GameObject> selectorPanel;
    platform::Ref<RequirementsPanelManager> miningResourceRequirements, miningCrystalRequirements,
        miningMoneyRequirements;
    platform::Ref<RequirementsPanelManager> workerResourceRequirements, workerCrystalRequirements,
        workerMoneyRequirements;
    platform::Ref<RequirementsPanelManager> combatResourceRequirements, combatCrystalRequirements,
        combatMoneyRequirements;
    platform::Ref<platform::ui::Button> miningResourceBuyButton, miningCrystalBuyButton, miningMoneyBuyButton;
    platform::Ref<platform::ui::Button> workerResourceBuyButton, workerCrystalBuyButton, workerMoneyBuyButton;
    platform::Ref<platform::ui::Button> combatResourceBuyButton, combatCrystalBuyButton, combatMoneyBuyButton;
    platform::Ref<platform::ui::Button> previousButton, nextButton;
    platform::Ref<platform::GameObject> tutorialPanel;
    // Opens the sentry view; set by the scene when it has one.
    std::function<void()> openSentryView;

    void OpenPanel();
    void Close();
    void NextArm();
    void PreviousArm();
    void AddDrone();
    void CloseNewDronePanel();
    // index 0 pays with resources, 1 with crystals, 2 with money.
    void BuyMiningDrone(int index);
    void BuyWorkerDrone(int index);
    void BuyCombatDrone(int index);
    void ShowSentryUI();
    void ShowHideTutorial(bool show);
    void CloseTutorial();
    void SetRotationLeft();
    void SetRotationRight();
    void RotationStopped();
    void InitDisplay(bool showDrones);

    // v × (1 + 0.15 × level), rounded: a drone's price grows with its kind's level.
    static int Price(int level, int base);
    // Docks the module offers now: four per arm, no more than the module's layout has.
    static int DockCount();
    bool IsRotating() const { return isRotating; }
    float Rotation() const { return rot; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void Describe(Fields& out) const override;

private:
    void Buy(Ships::ShipType kind, int index);
    void FillPrices();
    void HideSlots();
    void WriteArmNumber();
    RequirementsPanelManager* PricePanel(Ships::ShipType kind, int index) const;
    platform::ui::Button* BuyButton(Ships::ShipType kind, int index) const;

    bool isRotating = false;
    float angle = 0;
    float rot = 0;
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
