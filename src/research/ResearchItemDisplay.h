#pragma once

#include "persistence/records/ResearchItem.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Math.h"

namespace platform::ui {
class Button;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts::UIs {
class RequirementsPanelManager;
}

namespace com::Kelmora::Farholm::Scripts::Research {

// One technology's card: its texts, and an unlock panel with the goldprint it costs and the button that
// starts it, whose label counts down while the research runs.
class ResearchItemDisplay : public platform::Component {
public:
    platform::Ref<platform::ui::Text> titleText;
    platform::Ref<platform::ui::Text> descriptionText;
    platform::Ref<platform::GameObject> unlockPanel;
    // Stands in the unlock panel's place once the topic is researched, so a done card reads as done.
    platform::Ref<platform::GameObject> researchedMark;
    platform::Ref<UIs::RequirementsPanelManager> requirements;
    platform::Ref<platform::ui::Button> unlockButton;
    platform::Ref<platform::ui::Text> unlockButtonText;
    // The topic's position is laid out for a wide tab; the scene scales and shifts it into its own.
    platform::Vector2 positionScale{1, 1};
    platform::Vector2 positionOffset{0, 0};
    // The card's topic, by Index: the save's list is looked up afresh, since it may grow.
    int index = 0;

    void InitItem(const ResearchItem& item);
    void Unlock();
    void Update() override;

    // The save's topic this card shows, or null.
    ResearchItem* item() const;
    void Describe(Fields& out) const override;
};

}  // namespace com::Kelmora::Farholm::Scripts::Research
