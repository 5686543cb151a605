/*
 * Builds a modal question on its own canvas and hands the message, restore button and dialog to a
 * RestorePrompt. Both buttons call back into the prompt through a Ref, and a restore that reports
 * success goes on to load the data through WelcomeManager.
 */
#include "scenes/persistence/RestoreDialogBuilder.h"

#include "persistence/RestorePrompt.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "scenes/UiKit.h"
#include "welcome/WelcomeManager.h"

namespace scenes {

using com::Kelmora::Farholm::Scripts::UIs::RestorePrompt;
using com::Kelmora::Farholm::Scripts::Welcome::WelcomeManager;
using platform::GameObject;
namespace ui = platform::ui;

void BuildRestoreDialog() {
    GameObject* canvas = kit::MakeCanvas("RestoreCanvas", 10);
    auto* prompt = canvas->AddComponent<RestorePrompt>();
    platform::Ref<RestorePrompt> ref = prompt;

    // A dimmed screen under the box, so nothing behind it takes a tap while the question is open.
    GameObject* dialog = kit::MakeFill(canvas, "RestoreDialog");
    kit::AddImage(dialog, ui::Color(0, 0, 0, 0.7f));
    GameObject* box = kit::MakeRect(dialog, "Box", {0.5f, 0.5f}, {0, 0}, {960, 980});
    kit::AddImage(box, kit::palette::panel);
    kit::AddText(kit::MakeRect(box, "Title", {0.5f, 1}, {0, -40}, {880, 100}), "Station not loaded", kit::kTitleFont,
                 ui::TextAnchor::MiddleCenter, kit::palette::accent);
    GameObject* message = kit::MakeRect(box, "Message", {0.5f, 1}, {0, -160}, {880, 480});
    prompt->message = kit::AddText(message, "", kit::kBodyFont, ui::TextAnchor::UpperLeft);

    // The tests run left to right: RestoreClick is called even when there is no WelcomeManager,
    // and LoadData follows only if it returned true and a manager exists.
    ui::Button* restore = kit::MakeButton(box, "RestoreButton", "Restore", {0.5f, 0}, {0, 210}, {800, 140}, [ref] {
        if (ref && ref->RestoreClick() && WelcomeManager::instance) WelcomeManager::instance->LoadData();
    });
    kit::MakeButton(box, "NewStationButton", "Start a new station", {0.5f, 0}, {0, 40}, {800, 140}, [ref] {
        if (ref) ref->NewStationClick();
    });
    prompt->restoreButton = restore->gameObject();
    prompt->dialog = dialog;
    // Only the dialog is switched off. The prompt sits on the canvas, which stays active, and
    // reaches the dialog through the field set above.
    dialog->SetActive(false);
}

}  // namespace scenes
