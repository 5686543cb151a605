/*
 * Builds the error dialog on a canvas of its own and hands its parts to one ErrorManager. The
 * manager sits on the canvas object and receives the title, the message and the panel, while the
 * OK button calls back into it. Nothing is taken from the context, so the dialog does not depend
 * on the other builders.
 */
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "scenes/UiKit.h"
#include "scenes/ui/HubPanelsBuilder.h"
#include "ui/CloseOnBack.h"
#include "ui/ErrorManager.h"

namespace scenes {

using platform::GameObject;
namespace ui = platform::ui;
namespace UIs = com::Kelmora::Farholm::Scripts::UIs;

void BuildErrorDialog(MainViewContext&) {
    // A canvas of its own, sorted over the main one, so the dialog is above every panel built after it.
    GameObject* canvasObject = GameObject::Create("ErrorCanvas");
    ui::RectTransform::Of(canvasObject);
    auto* canvas = canvasObject->AddComponent<ui::Canvas>();
    kit::ScaleFromReference(canvas);
    canvas->sortingOrder = 10;
    auto* errors = canvasObject->AddComponent<UIs::ErrorManager>();

    // The shade keeps taps off whatever is behind the dialog.
    GameObject* panel = kit::MakeFill(canvasObject, "ErrorPanel");
    kit::AddImage(panel, ui::Color{0, 0, 0, 0.6f});
    GameObject* box = kit::MakeRect(panel, "Box", {0.5f, 0.5f}, {0, 0}, {920, 640});
    // Full alpha keeps the shade and the screen behind from showing through the text.
    kit::AddImage(box, kit::palette::panel.WithAlpha(1));
    errors->errorTitle = kit::AddText(kit::MakeRect(box, "Title", {0.5f, 1}, {0, -32}, {840, 80}), "",
                                      kit::kTitleFont - 8, ui::TextAnchor::MiddleCenter, kit::palette::accent);
    errors->errorMessage = kit::AddText(kit::MakeRect(box, "Message", {0.5f, 1}, {0, -136}, {840, 300}), "",
                                        kit::kBodyFont, ui::TextAnchor::MiddleCenter);
    platform::Ref<UIs::ErrorManager> ref = errors;
    // The handler outlives this function, so it captures a Ref by value and tests it before each
    // call.
    ui::Button* ok = kit::MakeButton(box, "OkButton", "OK", {0.5f, 0}, {0, 40}, {360, kit::kMinTouch}, [ref] {
        if (ref) ref->closeError();
    });
    // Given the OK button itself, so closeError stays the one way of closing wired here.
    panel->AddComponent<UIs::CloseOnBack>()->closeButton = ok;
    errors->errorPanel = panel;
}

}  // namespace scenes
