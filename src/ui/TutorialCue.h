#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

// Sits on a control that appears only once its feature is there (the expedition button) or on a panel
// that is not a full screen of its own (the build panel): while it is shown, so is the overlay that
// explains it, until that overlay has been seen and is gone; hidden with it, the overlay waits for its
// next showing. An overlay it waits for (the main introduction) goes first.
class TutorialCue : public platform::Component {
public:
    platform::Ref<platform::GameObject> tutorial;
    platform::Ref<platform::GameObject> waitFor;

    void Update() override;
    void OnDisable() override;
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
