/*
 * Builds the dialog that reports what was gained during an absence, and the OfflineDisplay
 * component that owns its texts. The component lives under the world, so it stays active while the
 * dialog on the canvas is hidden, as it is at first. The close button calls back into the
 * component through a tested Ref.
 */
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/UiKit.h"
#include "scenes/expeditions/ExpeditionsBuilder.h"
#include "station/OfflineDisplay.h"

namespace scenes::expeditions {

using platform::GameObject;
using platform::Ref;
namespace ui = platform::ui;
using com::Kelmora::Farholm::Scripts::OfflineDisplay;

namespace {

// One gain of the report: its icon and its figure.
ui::Text* Gain(GameObject* dialog, const std::string& name, float y) {
    // `y` is measured from the dialog's top edge, so it is negative. `name` also selects the
    // picture: "Mineral" loads "Icons/MineralIcon" and is shown as the caption.
    GameObject* row = kit::MakeRect(dialog, name, {0.5f, 1}, {0, y}, {520, 100});
    kit::AddImage(kit::MakeRect(row, "Icon", {0, 0.5f}, {8, 0}, {84, 84}), ui::Color::white(),
                  "Icons/" + name + "Icon")
        ->raycastTarget = false;
    SpanText(row, "Caption", {0.22f, 0}, {0.6f, 1}, name, kSmallFont)->color = kit::palette::dimText;
    return SpanText(row, "Amount", {0.6f, 0}, {1, 1}, "0", kTitleFont, ui::TextAnchor::MiddleRight);
}

}  // namespace

void BuildOfflineReport(MainViewContext& ctx) {
    auto* display = GameObject::Create("OfflineDisplay", ctx.world)->AddComponent<OfflineDisplay>();
    GameObject* panel = kit::MakeFill(ctx.canvas, "OfflineReport");
    kit::AddImage(panel, ui::Color::black().WithAlpha(0.6f));
    GameObject* dialog = kit::MakeRect(panel, "Dialog", {0.5f, 0.5f}, {0, 0}, {640, 700});
    kit::AddImage(dialog, kit::palette::panel);
    kit::AddText(kit::MakeRect(dialog, "Title", {0.5f, 1}, {0, -30}, {600, 70}), "While you were away", kTitleFont,
                 ui::TextAnchor::MiddleCenter, kit::palette::accent);
    // Rows of 100 set 110 apart leave gaps of 10. The last ends at 440, the time text runs from
    // 450 to 510, and the close button starts at 700 - 40 - 130 = 530.
    display->mineralText = Gain(dialog, "Mineral", -120);
    display->gasText = Gain(dialog, "Gas", -230);
    display->organicText = Gain(dialog, "Organic", -340);
    display->timeText = kit::AddText(kit::MakeRect(dialog, "TimeText", {0.5f, 1}, {0, -450}, {600, 60}), "",
                                     kSmallFont, ui::TextAnchor::MiddleCenter, kit::palette::dimText);
    Ref<OfflineDisplay> ref = display;
    kit::MakeButton(dialog, "CloseButton", "Close", {0.5f, 0}, {0, 40}, {320, kTouch}, [ref] {
        if (ref) ref->Close();
    });
    display->displayPanel = panel;
    panel->SetActive(false);
}

}  // namespace scenes::expeditions
