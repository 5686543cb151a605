#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

enum class Character : int32_t { Carl = 0 };
enum class SpeakerMoods : int32_t { Happy = 0, Stern = 1, Cautious = 2, Surprised = 3 };

// A spoken introduction: Carl's lines one after the other, his portrait changing mood as he talks.
// The lines are keys of the localisation table, read in the player's language as they are shown.
class TutorialManager : public platform::Component {
public:
    platform::Ref<platform::ui::Text> tutorialText;
    platform::Ref<platform::GameObject> tutorialPanel;
    platform::Ref<platform::ui::Image> characterImage;
    std::vector<std::string> tutorialTexts;
    int textIndex = 0;

    void Start() override;

    void Next();
    void QuitTutorial();
    void InitTutorial();
    // The line shown now, in the player's language; empty past the end.
    std::string GetText() const;
    void SetCharacterImage(Character character, SpeakerMoods mood);

    // "Icons/CarlHappy": the portrait's picture name.
    static std::string PortraitName(Character character, SpeakerMoods mood);
    static const char* NameOf(Character character);
    static const char* NameOf(SpeakerMoods mood);

private:
    void ShowLine(SpeakerMoods mood);
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
