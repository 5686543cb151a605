#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts::Expeditions {

// A small picture with a figure under it: a ship sent on a run, or one reward of a run.
class ExpeditionShipIcon : public platform::Component {
public:
    platform::Ref<platform::ui::Image> image;
    platform::Ref<platform::ui::Text> displayText;

    // The picture "Icons/<name>Icon"; `text` may be empty.
    void InitIcon(const std::string& name, const std::string& text);
};

}  // namespace com::Kelmora::Farholm::Scripts::Expeditions
