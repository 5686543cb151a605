#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/Event.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace platform::ui {

// One line the player types into. A tap (or Focus) gives it the keyboard; typed characters go to the
// end, Backspace takes the last one away, Return ends the edit. Only one field has the keyboard at a
// time. A text too long for the rectangle shows its end, so the player sees what they type.
class InputField : public Selectable, public IPointerClickHandler {
public:
    std::string text;
    // The label that shows the text; its rectangle is the room there is.
    Ref<Text> textComponent;
    size_t characterLimit = 1024;
    // Return pressed while the field had the keyboard.
    Event<const std::string&> onSubmit;

    bool isFocused() const { return focused_ == this; }
    void Focus();
    void Blur();

    void OnPointerClick(const PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // What `label` shows for `value` in `room` canvas units: the value itself, or "..." and as much of
    // its end as fits. Measures with the label's font, leaving its text as it found it.
    static std::string Visible(Text& label, const std::string& value, float room);

private:
    static inline InputField* focused_ = nullptr;
    // What the label was last given, so an unchanged field is not measured again every frame.
    std::string shownText_;
    bool shownFocused_ = false;
    float shownRoom_ = 0;
    bool shown_ = false;
};

}  // namespace platform::ui
