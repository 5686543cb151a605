/*
 * Lays out the pause menu as a full-screen panel with one column of controls, and an About box
 * over it. The controls' handlers mostly forward to a single PauseUIManager on the panel's root,
 * which also receives the volume sliders, the version label and the About box. The language button
 * goes through its own selector instead, and the save transfer part is built by another builder
 * into the same column. The hub gets the finished panel and opens it from a button on the
 * navigation bar.
 */
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "scenes/UiKit.h"
#include "scenes/persistence/SaveTransferBuilder.h"
#include "scenes/ui/HubPanelsBuilder.h"
#include "scenes/ui/OverlayBuilder.h"
#include "ui/CloseOnBack.h"
#include "ui/LanguageSelector.h"
#include "ui/MainUIManager.h"
#include "ui/PauseUIManager.h"

namespace scenes {

using platform::GameObject;
using platform::Ref;
using platform::Vector2;
namespace ui = platform::ui;
namespace UIs = com::Kelmora::Farholm::Scripts::UIs;

namespace {

// The rows fill this width exactly: the mute caption starts at 848 and is 152 wide, the language
// button starts at 400 and is 600 wide, and both end at 1000.
constexpr float kColumnWidth = 1000;

// A volume's caption, its slider and its mute box with the word beside it, `top` below the column's top.
void VolumeRow(GameObject* column, const std::string& name, float top, Ref<UIs::PauseUIManager> pause,
               bool music) {
    kit::AddText(kit::MakeRect(column, name + "Caption", {0, 1}, {0, -top}, {600, 64}), name, kit::kBodyFont + 4,
                 ui::TextAnchor::MiddleLeft);
    // The 72 clears the 64-high caption and leaves a gap of 8. For the sound row, with `top` 240,
    // the caption runs from 240 to 304 and the slider starts at 312.
    ui::Slider* slider = kit::MakeSlider(column, name + "VolumeSlider", {0, 1}, {0, -top - 72}, {640, kit::kMinTouch});
    // Both captures are by value because the listener runs long after this call returns; `music`
    // fixes which volume the slider drives.
    slider->onValueChanged.AddListener([pause, music](float v) {
        if (!pause) return;
        if (music)
            pause->AdjustMusic(v);
        else
            pause->AdjustSound(v);
    });
    ui::Toggle* mute = kit::MakeToggle(column, "Mute" + name, {0, 1}, {700, -top - 72});
    // The new state is ignored here: the manager is told only that the box changed.
    mute->onValueChanged.AddListener([pause, music](bool) {
        if (!pause) return;
        if (music)
            pause->MuteMusicChecked();
        else
            pause->MuteSoundChecked();
    });
    kit::AddText(kit::MakeRect(column, "Mute" + name + "Caption", {0, 1}, {848, -top - 72}, {152, kit::kMinTouch}),
                 "Mute", kit::kBodyFont, ui::TextAnchor::MiddleLeft);
    (music ? pause->musicVolumeSlider : pause->soundVolumeSlider) = slider;
}

}  // namespace

// Needs BuildMainOverlay to have run first, since it sets both the hub and the navigation bar used
// at the end.
void BuildPauseMenu(MainViewContext& ctx) {
    UIs::MainUIManager* hub = ctx.hub;
    kit::Panel panel = kit::MakeFullScreenPanel(ctx.canvas, "PauseUI", "Paused", {});
    auto* pause = panel.root->AddComponent<UIs::PauseUIManager>();
    Ref<UIs::PauseUIManager> ref = pause;
    // Added once the panel exists, because the handler needs the manager that lives on the panel's
    // root.
    panel.closeButton->onClick.AddListener([ref] {
        if (ref) ref->Back();
    });
    pause->mainUI = ctx.canvas;
    pause->communityLink = FARHOLM_COMMUNITY_LINK;

    // Offsets in the column count down from its top. The lowest item, the version text, ends at
    // 1470 + 64 = 1534, inside the height of 1560.
    GameObject* column = kit::MakeRect(panel.content, "Column", {0.5f, 1}, {0, 0}, {kColumnWidth, 1560});
    VolumeRow(column, "Music", 0, ref, true);
    VolumeRow(column, "Sound", 240, ref, false);

    // The language in its own name; a tap goes on to the next one and relabels the menu at once.
    kit::AddText(kit::MakeRect(column, "LanguageCaption", {0, 1}, {0, -500}, {360, kit::kMinTouch}), "Language",
                 kit::kBodyFont + 4, ui::TextAnchor::MiddleLeft);
    ui::Button* language = kit::MakeButton(column, "LanguageButton", "", {0, 1}, {400, -500}, {600, kit::kMinTouch});
    auto* selector = language->gameObject()->AddComponent<com::Kelmora::Farholm::Scripts::Localizations::LanguageSelector>();
    selector->label = language->gameObject()->GetComponentInChildren<ui::Text>(true);
    language->onClick.AddListener([pick = Ref(selector)] {
        if (pick) pick->Click();
    });

    // Capturing by reference is fine for this helper, which is used only during the build; the
    // handlers passed to it are kept, so they capture `ref` by value.
    auto button = [&](const char* name, const char* label, float top, std::function<void()> onClick) {
        return kit::MakeButton(column, name, label, {0.5f, 1}, {0, -top}, {600, kit::kMinTouch}, std::move(onClick));
    };
    button("ResumeButton", "Resume", 660, [ref] {
        if (ref) ref->Back();
    });
    button("AboutButton", "About", 820, [ref] {
        if (ref) ref->ShowAboutPanel();
    });
    button("CommunityButton", "Community", 980, [ref] {
        if (ref) ref->GotoDiscord();
    });
    button("QuitButton", "Save and quit", 1140, [ref] {
        if (ref) ref->Quit();
    });
    // Takes the next slot of the buttons' step of 160: 660, 820, 980, 1140, then 1300.
    BuildSaveTransfer(panel.root, column, 1300);
    pause->versionText = kit::AddText(kit::MakeRect(column, "VersionText", {0.5f, 1}, {0, -1470}, {600, 64}), "",
                                      kit::kMinFont, ui::TextAnchor::MiddleCenter, kit::palette::dimText);

    // What the game is, over the menu, with a close button of its own.
    GameObject* about = kit::MakeFill(panel.root, "AboutPanel");
    // Made after the column under the same root, so it is drawn over the menu.
    kit::AddImage(about, ui::Color{0, 0, 0, 0.6f});
    GameObject* box = kit::MakeRect(about, "Box", {0.5f, 0.5f}, {0, 0}, {920, 900});
    kit::AddImage(box, kit::palette::panel.WithAlpha(1));
    kit::AddText(kit::MakeRect(box, "Title", {0.5f, 1}, {0, -32}, {840, 80}), "Farholm", kit::kTitleFont,
                 ui::TextAnchor::MiddleCenter, kit::palette::accent);
    kit::AddText(kit::MakeRect(box, "Text", {0.5f, 1}, {0, -136}, {840, 560}),
                 "Run a space station at the edge of the belt: build and upgrade its modules, send drones out "
                 "for minerals and gas, craft, trade with the ships that come through the gates and weather "
                 "the storms.\n\nProgress follows your device's clock, so the station works on while you are "
                 "away.",
                 kit::kBodyFont, ui::TextAnchor::UpperLeft);
    ui::Button* closeAbout = kit::MakeButton(box, "CloseButton", "Close", {0.5f, 0}, {0, 40}, {360, kit::kMinTouch},
                                             [ref] {
                                                 if (ref) ref->CloseAboutPanel();
                                             });
    about->AddComponent<UIs::CloseOnBack>()->closeButton = closeAbout;
    // Hidden until asked for; the manager keeps the panel so that the About and Close handlers can
    // reach it.
    about->SetActive(false);
    pause->aboutPanel = about;

    hub->pauseUI = panel.root;
    AddNavButton(ctx, "PauseButton", "Pause", [h = Ref<UIs::MainUIManager>(hub)] {
        if (h) h->Pause();
    });
}

}  // namespace scenes
