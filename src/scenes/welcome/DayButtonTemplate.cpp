/*
 * Makes the template for one calendar cell. Calling it with a parent builds the cell, its image,
 * button and DayButton, then hands DayButton the parts it works with; a click on the button goes
 * to DayButton::Click.
 */
#include "scenes/welcome/DayButtonTemplate.h"

#include "platform/core/GameObject.h"
#include "scenes/UiKit.h"

namespace scenes {

using com::Kelmora::Farholm::Scripts::Welcome::DayButton;
using platform::GameObject;
using platform::Vector2;
namespace ui = platform::ui;

namespace {

// Anchors a part to fractions of the parent, 4 in from each edge, so neighbours sit 8 apart. In
// the 240-high cell, the icon's 0.3 to 0.72 is 100.8 high, 92.8 after the insets.
GameObject* Share(GameObject* parent, const char* name, Vector2 min, Vector2 max) {
    GameObject* o = GameObject::Create(name, parent);
    ui::RectTransform* rect = ui::RectTransform::Of(o);
    rect->SetAnchors(min, max);
    rect->SetOffsetMin({4, 4});
    rect->SetOffsetMax({-4, -4});
    return o;
}

ui::Text* FittedText(GameObject* o) {
    ui::Text* text = kit::AddText(o, "", 40);
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = kit::kMinFont;
    text->resizeTextMaxSize = 44;
    return text;
}

}  // namespace

platform::Template<DayButton> DayButtonTemplate() {
    return [](GameObject* parent) {
        GameObject* cell = kit::MakeRect(parent, "Day", {0.5f, 0.5f}, {0, 0}, {200, 240});
        kit::AddImage(cell, kit::palette::button, "UI/DayButton");
        auto* button = cell->AddComponent<ui::Button>();
        auto* day = cell->AddComponent<DayButton>();
        day->dayButton = button;
        day->dayText = FittedText(Share(cell, "DayText", {0, 0.72f}, {1, 1}));
        day->dailyImage = kit::AddImage(Share(cell, "Icon", {0.15f, 0.3f}, {0.85f, 0.72f}), ui::Color::white());
        // Pointer hits pass through the icon to the cell's own image.
        day->dailyImage->raycastTarget = false;
        day->amountText = FittedText(Share(cell, "AmountText", {0, 0}, {1, 0.3f}));
        GameObject* mark = kit::MakeRect(cell, "Claimed", {1, 1}, {-6, -6}, {48, 48});
        kit::AddImage(mark, kit::palette::accent, "Checkmark")->raycastTarget = false;
        // Hidden from the start; DayButton can reach it through claimedMark.
        mark->SetActive(false);
        day->claimedMark = mark;
        platform::Ref<DayButton> ref = day;
        button->onClick.AddListener([ref] {
            if (ref) ref->Click();
        });
        return day;
    };
}

}  // namespace scenes
