#pragma once

#include <string>

#include "persistence/SaveTransfer.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

// The pause menu's export and import of the whole save. On the desktop each asks in a small dialog
// where: the folder an export goes into (the downloads folder to begin with) or the file an import
// reads (the newest export there to begin with). In the browser the page's download and file picker
// take the dialog's place. The outcome is told in the error dialog; an import that went through starts
// the game again from the welcome scene once the player has closed it.
class SaveTransferPanel : public platform::Component {
public:
    platform::Ref<platform::GameObject> dialog;
    // The menu's own buttons, out of the way while the dialog asks.
    platform::Ref<platform::GameObject> menuContent;
    platform::Ref<platform::ui::Text> dialogTitle, fieldCaption, confirmLabel;
    platform::Ref<platform::ui::InputField> pathField;

    void Awake() override;

    void ExportClick();
    void ImportClick();
    // The dialog's own buttons.
    void ConfirmClick();
    void CancelClick();
    void ClearClick();

    // Tells the player how an export or import went; an import that went through then restarts.
    void Report(const SaveTransfer::Result& result, bool import);

private:
    enum class Mode { Export, Import };
    void Ask(Mode mode, const std::string& path);
    void ShowDialog(bool show);
    Mode mode_ = Mode::Export;
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
