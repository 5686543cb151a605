#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace scenes {

// Marks a label whose text is a key of the localisation table, so it shows in the player's language
// and follows a change of language at once. The kit's text and button makers mark every label they
// make; marking one twice changes nothing.
void Localise(platform::ui::Text* label);
// The same for the label of a button made by kit::MakeButton.
void Localise(platform::ui::Button* button);

}  // namespace scenes
