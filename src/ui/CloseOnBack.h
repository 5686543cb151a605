#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

// Marks a panel (or pop-up) that the back key and Escape close: the topmost one that is shown goes
// first, the way its own close button would close it.
class CloseOnBack : public platform::Component {
public:
    // Pressed as the player would press it (a disabled button does nothing) ...
    platform::Ref<platform::ui::Button> closeButton;
    // ... or, when set, called instead.
    std::function<void()> onBack;

    void OnEnable() override;
    void OnDisable() override;

    // Closes the panel; false when neither way is there.
    bool Close();

    // The shown ones, in no particular order.
    static const std::vector<CloseOnBack*>& Shown();
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
