#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

// The error dialog: a title, a message and a button that closes it, over everything else.
class ErrorManager : public platform::Component {
public:
    static inline ErrorManager* instance = nullptr;

    platform::Ref<platform::ui::Text> errorTitle, errorMessage;
    platform::Ref<platform::GameObject> errorPanel;
    // Runs once, when the dialog shown next is closed: what has to wait until the player has read it.
    std::function<void()> onClosed;

    void Awake() override;
    void OnDestroy() override;

    // Plays "Error", sets both texts and shows the dialog.
    void ShowError(const std::string& title, const std::string& message);
    void closeError();
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
