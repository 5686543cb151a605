/*
 * Steps through a list of localisation keys and shows each as spoken text beside a portrait.
 * textIndex is the shared position: Next moves it forward, GetText turns it into translated text,
 * and ShowLine puts that text and the matching picture on screen. Stepping past the last key
 * closes the panel, and InitTutorial rewinds and opens it again.
 */
#include "ui/TutorialManager.h"

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/io/Resources.h"
#include "station/SpaceStation.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

const char* TutorialManager::NameOf(Character character) {
    switch (character) {
        case Character::Carl:
            return "Carl";
    }
    // Reached only by a value outside the enumerators, so the picture name is never built from a
    // null pointer.
    return "Carl";
}

const char* TutorialManager::NameOf(SpeakerMoods mood) {
    switch (mood) {
        case SpeakerMoods::Happy:
            return "Happy";
        case SpeakerMoods::Stern:
            return "Stern";
        case SpeakerMoods::Cautious:
            return "Cautious";
        case SpeakerMoods::Surprised:
            return "Surprised";
    }
    return "Happy";
}

std::string TutorialManager::PortraitName(Character character, SpeakerMoods mood) {
    return fmt::format("Icons/{}{}", NameOf(character), NameOf(mood));
}

void TutorialManager::Start() {
    if (!tutorialTexts.empty()) ShowLine(SpeakerMoods::Happy);
}

// With three lines, the first two calls show indexes 1 and 2, and the third reaches 3 and closes
// the panel.
void TutorialManager::Next() {
    ++textIndex;
    if (textIndex >= static_cast<int>(tutorialTexts.size())) {
        QuitTutorial();
        return;
    }
    ShowLine(SpeakerMoods::Surprised);
}

void TutorialManager::QuitTutorial() {
    if (tutorialPanel) tutorialPanel->SetActive(false);
    if (SpaceStation::instance) SpaceStation::instance->dataChanged = true;
}

void TutorialManager::InitTutorial() {
    textIndex = 0;
    if (tutorialPanel) tutorialPanel->SetActive(true);
    if (!tutorialTexts.empty()) ShowLine(SpeakerMoods::Happy);
}

std::string TutorialManager::GetText() const {
    // The sign is tested before the cast below, since a negative index would turn into a huge
    // size_t.
    if (textIndex < 0 || textIndex >= static_cast<int>(tutorialTexts.size())) return {};
    return Localizations::LocalizationSystem::GetLocalisedValue(tutorialTexts[static_cast<size_t>(textIndex)]);
}

void TutorialManager::SetCharacterImage(Character character, SpeakerMoods mood) {
    if (characterImage) characterImage->sprite = platform::Resources::LoadSprite(PortraitName(character, mood));
}

void TutorialManager::ShowLine(SpeakerMoods mood) {
    if (tutorialText) tutorialText->text = GetText();
    SetCharacterImage(Character::Carl, mood);
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
