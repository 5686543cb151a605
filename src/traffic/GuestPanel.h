#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts::Personnel {

// A guest's card: face, name and a mood icon.
class GuestPanel : public platform::Component {
public:
    platform::Ref<platform::ui::Image> personImage;
    platform::Ref<platform::ui::Image> moodImage;
    platform::Ref<platform::ui::Text> nameText;

    // "Icons/AngryIcon" below 1.5, "Icons/SadIcon" below 2.5, "Icons/ContentIcon" below 4, else
    // "Icons/HappyIcon".
    static std::string MoodIconPath(float mood);

    void InitGuest(const std::string& name, bool isMale, int imageIndex, float mood);
    void SetMood(float mood);
    void Remove();
};

}  // namespace com::Kelmora::Farholm::Scripts::Personnel
