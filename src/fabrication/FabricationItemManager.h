#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts::UIs {
class RequirementsPanelManager;
}

namespace com::Kelmora::Farholm::Scripts::Plans {

class ItemData;

// One item's card in the fabrication panel: what it is, its level and stock, what a unit costs, what
// unlocking it costs, and which module levels it still waits for. Tapping it orders one unit.
class FabricationItemManager : public platform::Component {
public:
    // The item's Id.
    int index = 0;

    platform::Ref<platform::ui::Image> background;
    platform::Ref<platform::ui::Image> itemImage;
    platform::Ref<platform::ui::Text> itemName;
    platform::Ref<platform::ui::Text> levelText;
    platform::Ref<platform::ui::Text> countText;
    // The bar and its fill, which spans the share of the next level reached.
    platform::Ref<platform::GameObject> progressBar;
    platform::Ref<platform::ui::RectTransform> progressFill;
    platform::Ref<platform::ui::Text> progressText;
    platform::Ref<platform::ui::Image> bonusImage;
    platform::Ref<platform::ui::Image> categoryImage;
    platform::Ref<platform::GameObject> lockedPanel;
    platform::Ref<platform::GameObject> notPossiblePanel;
    platform::Ref<UIs::RequirementsPanelManager> requirementsPanel;
    platform::Ref<UIs::RequirementsPanelManager> unlockRequirementsPanel;
    platform::Ref<platform::GameObject> unlockPanel;
    platform::Ref<platform::ui::Button> unlockButton;
    // One per module the item may need: the panel and its "required / current" text.
    platform::Ref<platform::GameObject> industryPanel, agriculturePanel, drydockPanel;
    platform::Ref<platform::ui::Text> industryText, agricultureText, drydockText;
    platform::Ref<platform::GameObject> requirementsMetPanel;
    float requirementsTimer = 0;

    int industryLevel = 0;
    int drydockLevel = 0;
    int hydroponicsLevel = 0;
    bool requirementsMet = true;

    void InitItem(int index);
    void ItemClick();
    void Unlock();
    // Re-reads the station's module levels; true when the item's are all met.
    bool CheckRequirements();
    void Remove();

    // Blueprints and goldprints to unlock the item.
    static int UnlockBlueprints(const ItemData& item);
    static int UnlockGoldprints(const ItemData& item);

    void Update() override;
    void Describe(Fields& out) const override;
};

}  // namespace com::Kelmora::Farholm::Scripts::Plans
