#pragma once

#include "persistence/records/ResourceEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform::ui {
class Text;
}

namespace com::Kelmora::Farholm::Scripts::UIs {

// One lot of a resource freighter on the trade panel: the player picks an amount in steps of ten.
class ResourceItem : public platform::Component {
public:
    ResourceTypes resourceType = ResourceTypes::mineral;
    platform::Ref<platform::ui::Text> nameText;
    platform::Ref<platform::ui::Text> countText;
    platform::Ref<platform::ui::Text> costText;
    platform::Ref<platform::ui::Text> priceText;
    platform::Ref<platform::ui::Text> amountText;
    int amount = 0;  // units chosen
    int price = 0;   // money per unit
    int step = 10;
    int count = 0;  // units still on offer

    // Money per unit of a raw resource; 0 for a value that names none.
    static int Price(ResourceTypes type);
    // The member name as the row shows it ("mineral", "Gas", ...).
    static const char* Name(ResourceTypes type);

    void Init(ResourceTypes type, int offered);
    void Add();
    void Remove();

private:
    void ShowFigures();
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
