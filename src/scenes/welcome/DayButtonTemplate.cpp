#include "scenes/welcome/DayButtonTemplate.h"

#include "platform/core/GameObject.h"
#include "scenes/UiKit.h"

namespace scenes {

using com::Kelmora::Farholm::Scripts::Welcome::DayButton;
using platform::GameObject;
namespace ui = platform::ui;

platform::Template<DayButton> DayButtonTemplate() {
    return [](GameObject* parent) {
        GameObject* cell = kit::MakeRect(parent, "Day", {0.5f, 0.5f}, {0, 0}, kDayCellSize);
        kit::AddImage(cell, ui::Color::white(), "UI/DayButton");
        auto* button = cell->AddComponent<ui::Button>();
        auto* day = cell->AddComponent<DayButton>();
        day->dayButton = button;
        day->dayText = kit::AddText(kit::MakeRect(cell, "DayText", {0.5f, 1}, {0, -12}, {210, 56}), "", 36);
        day->dailyImage =
            kit::AddImage(kit::MakeRect(cell, "Icon", {0.5f, 0.5f}, {0, 4}, {96, 96}), ui::Color::white());
        day->dailyImage->raycastTarget = false;
        day->amountText =
            kit::AddText(kit::MakeRect(cell, "AmountText", {0.5f, 0}, {0, 12}, {210, 56}), "", 38);
        platform::Ref<DayButton> ref = day;
        button->onClick.AddListener([ref] {
            if (ref) ref->Click();
        });
        return day;
    };
}

}  // namespace scenes
