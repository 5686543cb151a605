/*
 * Edits one line of text and shows it, with a caret, in a separate label. A click or Focus claims
 * the single shared focus; Update then applies that frame's keys and refreshes the label. The
 * label is only output: the field's own text is the value that is edited and submitted.
 */
#include "platform/ui/InputField.h"

#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

namespace {

// Where the UTF-8 character that ends `s` begins.
size_t LastCharacterStart(const std::string& s) {
    size_t at = s.size();
    while (at > 0) {
        --at;
        // Bytes of the form 10xxxxxx continue a character, so a three-byte character is erased
        // whole.
        if ((static_cast<unsigned char>(s[at]) & 0xC0) != 0x80) break;
    }
    return at;
}

size_t NextCharacter(const std::string& s, size_t at) {
    ++at;
    while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) ++at;
    return at;
}

}  // namespace

void InputField::Focus() { focused_ = this; }

void InputField::Blur() {
    if (focused_ == this) focused_ = nullptr;
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) Focus();
}

void InputField::Update() {
    if (isFocused() && IsInteractable()) {
        // Control characters (a pasted newline, a tab) have no place on one line.
        for (char c : Input::inputString())
            if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F && text.size() < characterLimit) text += c;
        // Runs after the typed characters are added, so Backspace in the same frame removes the
        // newest one.
        if (Input::GetKeyDown(KeyCode::Backspace) && !text.empty()) text.erase(LastCharacterStart(text));
        if (Input::GetKeyDown(KeyCode::Return)) {
            // Focus is dropped before the handlers run, so a handler can call Focus again and keep
            // it.
            Blur();
            onSubmit.Invoke(text);
        }
    }
    Text* label = textComponent.get();
    if (!label) return;
    float room = RectTransform::Of(label->gameObject())->rect().width;
    if (shown_ && shownText_ == text && shownFocused_ == isFocused() && shownRoom_ == room) return;
    shown_ = true;
    shownText_ = text;
    shownFocused_ = isFocused();
    shownRoom_ = room;
    // Half the font size is held back from the room for the "|" appended below.
    float caret = shownFocused_ ? label->fontSize * 0.5f : 0;
    label->text = Visible(*label, text, room - caret) + (shownFocused_ ? "|" : "");
}

std::string InputField::Visible(Text& label, const std::string& value, float room) {
    // The label serves as the measuring tool, so its text is set aside and put back at the end.
    // `value` must not refer to label.text, which is emptied here.
    std::string kept = std::move(label.text);
    auto fits = [&](std::string candidate) {
        label.text = std::move(candidate);
        return label.Measure().x <= room;
    };
    // Stays as bare dots when not even the last character fits.
    std::string result = "...";
    if (fits(value)) {
        result = value;
    } else {
        // Drop characters from the front until the rest fits behind the dots.
        for (size_t at = 0; at < value.size(); at = NextCharacter(value, at))
            if (fits("..." + value.substr(at))) {
                result = label.text;
                break;
            }
    }
    label.text = std::move(kept);
    return result;
}

void InputField::OnDisable() {
    Blur();
    Selectable::OnDisable();
}

void InputField::OnDestroy() { Blur(); }

}  // namespace platform::ui
