/*
 * Adds the two transfer buttons and the single dialog they share, and hands the dialog's changing
 * parts to a SaveTransferPanel on the menu. The title, caption, path and confirm label start
 * empty, since their wording differs between export and import. The buttons and the field's submit
 * event do no work here but forward to the panel's methods. The dialog is switched off once
 * everything is wired.
 */
#include "scenes/persistence/SaveTransferBuilder.h"

#include "platform/ui/InputField.h"
#include "scenes/UiKit.h"
#include "ui/CloseOnBack.h"
#include "ui/SaveTransferPanel.h"

namespace scenes {

using platform::GameObject;
using platform::Ref;
namespace ui = platform::ui;
namespace UIs = com::Kelmora::Farholm::Scripts::UIs;

namespace {

constexpr float kButtonWidth = 290, kGap = 20;
constexpr float kBoxWidth = 1000, kBoxHeight = 560, kInset = 40, kClearWidth = 220;

}  // namespace

void BuildSaveTransfer(GameObject* menu, GameObject* column, float top) {
    auto* transfer = menu->AddComponent<UIs::SaveTransferPanel>();
    Ref<UIs::SaveTransferPanel> ref = transfer;
    // Turns a method of the panel into a click handler. The handler keeps its own copy of the Ref,
    // because it outlives this function, and does nothing when that Ref is empty.
    auto call = [ref](void (UIs::SaveTransferPanel::*what)()) {
        return [ref, what] {
            if (ref) (ref.get()->*what)();
        };
    };
    // Half of a button plus the gap, (290 + 20) / 2 = 155: centres at -155 and 155 are 310 apart,
    // which leaves 20 between buttons 290 wide.
    constexpr float kOffset = (kButtonWidth + kGap) / 2;
    kit::MakeButton(column, "ExportButton", "Export", {0.5f, 1}, {-kOffset, -top}, {kButtonWidth, kit::kMinTouch},
                    call(&UIs::SaveTransferPanel::ExportClick));
    kit::MakeButton(column, "ImportButton", "Import", {0.5f, 1}, {kOffset, -top}, {kButtonWidth, kit::kMinTouch},
                    call(&UIs::SaveTransferPanel::ImportClick));

    // Where to: a folder for an export, a file for an import, in the menu's place.
    GameObject* dialog = kit::MakeFill(menu, "SaveTransferDialog");
    kit::AddImage(dialog, ui::Color{0, 0, 0, 0.6f});
    GameObject* box = kit::MakeRect(dialog, "Box", {0.5f, 0.5f}, {0, 0}, {kBoxWidth, kBoxHeight});
    kit::AddImage(box, kit::palette::panel.WithAlpha(1));
    transfer->dialogTitle = kit::AddText(kit::MakeRect(box, "Title", {0.5f, 1}, {0, -32}, {kBoxWidth - 2 * kInset, 80}),
                                         "", kit::kTitleFont - 8, ui::TextAnchor::MiddleCenter, kit::palette::accent);
    transfer->fieldCaption =
        kit::AddText(kit::MakeRect(box, "Caption", {0, 1}, {kInset, -136}, {kBoxWidth - 2 * kInset, 56}), "",
                     kit::kBodyFont, ui::TextAnchor::MiddleLeft, kit::palette::dimText);

    // What the insets, the Clear button and the gap leave on the row: 1000 - 80 - 220 - 20 = 680.
    constexpr float kFieldWidth = kBoxWidth - 2 * kInset - kClearWidth - kGap;
    GameObject* fieldObject = kit::MakeRect(box, "PathField", {0, 1}, {kInset, -204}, {kFieldWidth, kit::kMinTouch});
    ui::Image* background = kit::AddImage(fieldObject, ui::Color{0, 0, 0, 0.45f});
    auto* field = fieldObject->AddComponent<ui::InputField>();
    field->targetGraphic = background;
    ui::Text* label = kit::AddText(kit::MakeFill(fieldObject, "Text", 24), "", kit::kBodyFont,
                                   ui::TextAnchor::MiddleLeft);
    // A long path runs on in one line instead of wrapping out of the one-row field.
    label->horizontalOverflow = ui::HorizontalWrapMode::Overflow;
    field->textComponent = label;
    // Submitting the field does the same as the confirm button. The text passed in is ignored, as
    // the panel has the field itself.
    field->onSubmit.AddListener([ref](const std::string&) {
        if (ref) ref->ConfirmClick();
    });
    transfer->pathField = field;
    kit::MakeButton(box, "ClearButton", "Clear", {1, 1}, {-kInset, -204}, {kClearWidth, kit::kMinTouch},
                    call(&UIs::SaveTransferPanel::ClearClick));

    ui::Button* cancel = kit::MakeButton(box, "CancelButton", "Cancel", {0.5f, 0}, {-200, kInset},
                                         {360, kit::kMinTouch}, call(&UIs::SaveTransferPanel::CancelClick));
    ui::Button* confirm = kit::MakeButton(box, "ConfirmButton", "", {0.5f, 0}, {200, kInset}, {360, kit::kMinTouch},
                                          call(&UIs::SaveTransferPanel::ConfirmClick));
    transfer->confirmLabel = confirm->gameObject()->GetComponentInChildren<ui::Text>(true);
    dialog->AddComponent<UIs::CloseOnBack>()->closeButton = cancel;
    transfer->dialog = dialog;
    // The dialog is a child of the menu and not of this column, so hiding the column does not hide
    // the dialog with it.
    transfer->menuContent = column;
    dialog->SetActive(false);
}

}  // namespace scenes
