/*
 * Drives text fields through simulated taps, typed text and key presses, one frame at a time, and
 * compares the stored text with what the label shows. The two differ on purpose: the label adds a
 * caret while the field has focus and drops the start of a text that is too wide. The steps within
 * a test build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui_test_scene.h"

namespace uitest {
namespace {

using InputFields = UiScene;

struct Field {
    InputField* field;
    Text* label;
};

// A field with its label, 300 canvas units wide, centred `x` from the screen's centre.
Field MakeField(GameObject* parent, const std::string& name, float x) {
    GameObject* o = MakeRect(parent, name, {x, 0}, {300, 60});
    o->AddComponent<Image>();
    auto* field = o->AddComponent<InputField>();
    Text* label = MakeRect(o, "Text", {0, 0}, {300, 60})->AddComponent<Text>();
    label->fontSize = 20;  // ten units a character by the estimate: 30 characters fit
    field->textComponent = label;
    return {field, label};
}

void Typed(const std::string& text) {
    Input::BeginFrame();
    Input::InjectText(text);
    Frame();
}

// Press and release go into separate frames, so two calls in a row count as two presses of the
// same key.
void Pressed(KeyCode key) {
    Input::BeginFrame();
    Input::InjectKey(key, true);
    Frame();
    Input::BeginFrame();
    Input::InjectKey(key, false);
    Frame();
}

TEST_F(InputFields, TheTappedFieldTakesWhatIsTypedUntilReturnEndsTheEdit) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    Field a = MakeField(canvas->gameObject(), "A", -200), b = MakeField(canvas->gameObject(), "B", 200);
    std::vector<std::string> submitted;
    a.field->onSubmit.AddListener([&](const std::string& t) { submitted.push_back(t); });

    Typed("lost");
    EXPECT_EQ(a.field->text, "") << "no field has the keyboard before a tap";
    Tap(At({-200, 0}));
    ASSERT_TRUE(a.field->isFocused());
    Typed("/home/ø\n\tx");  // a pasted line break or tab is dropped, UTF-8 kept
    EXPECT_EQ(a.field->text, "/home/øx");
    EXPECT_EQ(a.label->text, "/home/øx|") << "the caret shows who has the keyboard";
    // The first press removes x and the second ø, which leaves "/home/".
    Pressed(KeyCode::Backspace);
    Pressed(KeyCode::Backspace);
    EXPECT_EQ(a.field->text, "/home/") << "Backspace takes a whole character, two bytes of it for ø";

    Tap(At({200, 0}));
    EXPECT_FALSE(a.field->isFocused()) << "one field has the keyboard at a time";
    Typed("b");
    EXPECT_EQ(b.field->text, "b");
    EXPECT_EQ(a.field->text, "/home/");
    EXPECT_EQ(a.label->text, "/home/");

    // Focus given by code works like a tap. Return submits once and drops the focus, so the z
    // typed next goes nowhere.
    a.field->Focus();
    Pressed(KeyCode::Return);
    EXPECT_EQ(submitted, std::vector<std::string>{"/home/"});
    EXPECT_FALSE(a.field->isFocused());
    Typed("z");
    EXPECT_EQ(a.field->text, "/home/");

    // "/home/" already holds 6 characters, so a limit of 8 lets in only the first two typed.
    a.field->characterLimit = 8;
    a.field->Focus();
    Typed("abcdef");
    EXPECT_EQ(a.field->text, "/home/ab");
    a.field->gameObject()->SetActive(false);
    EXPECT_FALSE(a.field->isFocused()) << "a hidden field gives the keyboard up";
}

TEST_F(InputFields, ATextTooLongShowsItsEndBehindDots) {
    Canvas* canvas = MakeCanvas();
    Field f = MakeField(canvas->gameObject(), "F", 0);
    // The path has 43 characters and 30 fit: three dots plus the last 27, or the last 26 once the
    // caret takes a place.
    f.field->text = "/a/rather/long/path/to/the/downloads/folder";
    Frame();
    EXPECT_EQ(f.label->text, "...ath/to/the/downloads/folder");
    EXPECT_TRUE(f.label->Fits());
    f.field->Focus();
    Frame();
    EXPECT_EQ(f.label->text, "...th/to/the/downloads/folder|") << "room is kept for the caret";
    EXPECT_TRUE(f.label->Fits());
    f.field->text = "short";
    Frame();
    EXPECT_EQ(f.label->text, "short|");
}

}  // namespace
}  // namespace uitest
