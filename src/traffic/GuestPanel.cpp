#include "traffic/GuestPanel.h"

#include "platform/core/GameObject.h"
#include "platform/io/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "traffic/PersonFactory.h"

namespace com::Kelmora::Farholm::Scripts::Personnel {

std::string GuestPanel::MoodIconPath(float mood) {
    if (mood < 1.5f) return "Icons/AngryIcon";
    if (mood < 2.5f) return "Icons/SadIcon";
    if (mood < 4) return "Icons/ContentIcon";
    return "Icons/HappyIcon";
}

void GuestPanel::InitGuest(const std::string& name, bool isMale, int imageIndex, float mood) {
    if (auto* t = nameText.get()) t->text = name;
    if (auto* i = personImage.get())
        i->sprite = platform::Resources::LoadSprite(PersonFactory::FacePath(isMale, imageIndex));
    SetMood(mood);
}

void GuestPanel::SetMood(float mood) {
    if (auto* i = moodImage.get()) i->sprite = platform::Resources::LoadSprite(MoodIconPath(mood));
}

void GuestPanel::Remove() {
    // Hidden at once, so a list refilled in the same frame does not show the old card beside the new.
    gameObject()->SetActive(false);
    platform::Destroy(gameObject());
}

}  // namespace com::Kelmora::Farholm::Scripts::Personnel
