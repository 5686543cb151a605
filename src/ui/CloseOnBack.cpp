/*
 * Tracks the enabled panels and closes one on request. Enabling adds a panel to the list and
 * disabling removes it, so no pointer to a disabled panel stays behind; Close prefers the callback
 * to the button.
 */
#include "ui/CloseOnBack.h"

#include <algorithm>

#include "platform/ui/EventSystem.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

namespace {

// Built on first use, so it is ready however early a panel is enabled.
std::vector<CloseOnBack*>& Live() {
    static std::vector<CloseOnBack*> live;
    return live;
}

}  // namespace

void CloseOnBack::OnEnable() { Live().push_back(this); }

void CloseOnBack::OnDisable() { std::erase(Live(), this); }

const std::vector<CloseOnBack*>& CloseOnBack::Shown() { return Live(); }

bool CloseOnBack::Close() {
    if (onBack) {
        onBack();
        return true;
    }
    if (platform::GameObject* button = closeButton ? closeButton->gameObject() : nullptr)
        return platform::ui::EventSystem::Click(button);
    return false;
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
