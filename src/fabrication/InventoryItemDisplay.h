#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts::Plans {

// The quantity selector of one offered item in trade: the player picks 0 to `count` units and sees what
// they cost.
class InventoryItemDisplay : public platform::Component {
public:
    int index = 0;     // the item's Id
    int count = 0;     // units available
    int selected = 0;  // units chosen
    float pricePerUnit = 1;
    float cost = 0;
    platform::Ref<platform::ui::Image> icon;
    platform::Ref<platform::ui::Text> titleText;
    platform::Ref<platform::ui::Text> countText;
    platform::Ref<platform::ui::Text> selectedText;
    platform::Ref<platform::ui::Text> costText;

    void LessClick();
    void MoreClick();
    void Destroy();

    void Update() override;
    void Describe(Fields& out) const override;

private:
    void ShowSelection();
};

}  // namespace com::Kelmora::Farholm::Scripts::Plans
