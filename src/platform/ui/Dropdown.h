#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Color.h"
#include "platform/ui/Event.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprite.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

class Image;
class Text;

// A closed box showing the chosen option; a tap opens the list of options, a tap on an option
// chooses it and closes the list, a tap anywhere else closes it.
//
// The open list is built as objects under the root canvas, drawn over everything else on it:
//   "<name> Blocker"   full-screen, transparent, closes the list when tapped
//   "<name> List"      Image background placed below the box (above it if there is no room)
//     "Item <i>: <text>"   Toggle + Image, on when i is the value
//       "Item Checkmark"   Image (the toggle's graphic)
//       "Item Image"       Image, when the option has a sprite
//       "Item Label"       Text
// so automation can tap an option by path; the list is destroyed when it closes.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        Sprite image;
        OptionData() = default;
        OptionData(std::string t, Sprite s = {}) : text(std::move(t)), image(std::move(s)) {}
    };

    std::vector<OptionData> options;
    // Shows the chosen option's text and picture.
    Ref<Text> captionText;
    Ref<Image> captionImage;
    Event<int> onValueChanged;

    // Look of the open list. itemHeight and itemFontSize 0: the box's own height and the caption's
    // font size.
    float itemHeight = 0;
    int itemFontSize = 0;
    Color listColor{1, 1, 1, 1};
    Color itemColor{1, 1, 1, 1};
    Color itemTextColor{0.196f, 0.196f, 0.196f, 1};
    Color checkmarkColor{0.196f, 0.196f, 0.196f, 1};
    Sprite listSprite;
    Sprite checkmarkSprite;

    int value() const { return value_; }
    // Clamped to the options; runs onValueChanged and refreshes the caption when it changed.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    // Shows the chosen option in the caption.
    void RefreshShownValue();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& more);
    void ClearOptions();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    GameObject* list() const { return list_.get(); }

    void OnPointerClick(const PointerEventData& e) override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int v, bool notify);
    void Choose(int index);

    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace platform::ui
