#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts::UIs {

// One line of a cost list: a kind of cost (0 minerals, 1 gas, 2 organic matter, 3 radioactive material,
// 4 crystals, 5 money, 6 blueprints, 7 goldprints), its amount, and whether the station can pay it. The
// amount turns red while it cannot.
class RequirementItemPanelManager : public platform::Component {
public:
    static constexpr int KindCount = 8;

    int index = 0;
    int count = 0;
    bool isAvailable = false;
    platform::Ref<platform::ui::Image> icon;
    platform::Ref<platform::ui::Text> countText;

    void InitItem(int resourceIndex, int count);
    void Update() override;
    // Re-tests the station's stock and colours the amount; returns isAvailable.
    bool CheckAvailability();

    // What the station holds of that kind; 0 without a station, or for an index outside 0..7.
    static double StationAmount(int resourceIndex);
    static bool IsAffordable(int resourceIndex, int count);
    // "Icons/MineralIcon" and so on; empty for an index outside 0..7.
    static const char* IconPath(int resourceIndex);

    void Describe(Fields& out) const override;
};

// The cost list shown by every screen that charges the player. Its owner fills it with InitPanel
// whenever the thing on show changes, reads isUpgradable to enable its button, and takes the cost with
// DecrementResources once the player confirms.
class RequirementsPanelManager : public platform::Component {
public:
    struct Requirement {
        int index = 0;
        int count = 0;
    };

    platform::Template<RequirementItemPanelManager> requirementItemTemplate;
    platform::Ref<platform::GameObject> requirementsPanel;  // the entries' parent
    bool isUpgradable = true;

    // Lists every amount above 0, in this order; amounts of 0 or less are left out.
    void InitPanel(int mineral, int gas, int organic, int radioactive, int crystal, int credit, int blueprint,
                   int goldprint);
    // Runs every frame: isUpgradable holds exactly while every listed amount is affordable (so also
    // while nothing is listed).
    void UpdateRequirements();
    // Takes every listed amount from the station; the stocks stop at 0. It does not test affordability:
    // callers check isUpgradable first.
    void DecrementResources();
    void ClearRequirements();

    // The amounts listed now, in order.
    const std::vector<Requirement>& requirements() const { return requirements_; }
    // The entry objects shown for them.
    const std::vector<platform::Ref<RequirementItemPanelManager>>& entries() const { return entries_; }

    void Update() override;
    void Describe(Fields& out) const override;

private:
    // The costs are kept apart from the entry objects so the list tells the truth even in the frame in
    // which its old entries are still waiting to be destroyed.
    std::vector<Requirement> requirements_;
    std::vector<platform::Ref<RequirementItemPanelManager>> entries_;
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
