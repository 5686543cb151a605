#pragma once

#include <optional>

#include "persistence/SaveBackups.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

// The welcome scene's question after the station file was kept aside: restore the newest backup that
// reads, or go on with the new station. Nothing is deleted either way. The scene gives it its dialog.
class RestorePrompt : public platform::Component {
public:
    platform::Ref<platform::GameObject> dialog;  // hidden until there is something to ask
    platform::Ref<platform::ui::Text> message;
    platform::Ref<platform::GameObject> restoreButton;

    // Shows the dialog once the load has kept a station aside.
    void Update() override;

    // Puts the backup in place of the new game; true when it is, and the scene then reads the save again.
    bool RestoreClick();
    void NewStationClick();

    const std::optional<SaveBackups::Backup>& offered() const { return backup_; }

private:
    void Close();

    std::optional<SaveBackups::Backup> backup_;
    bool asked_ = false;
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
