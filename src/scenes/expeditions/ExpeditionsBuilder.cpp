/*
 * Creates the expedition manager in the world and its full-screen panel on the canvas: a bar of
 * tab buttons over three panels that share one area. The widgets are stored in the manager's
 * fields, and the bar's buttons call back into the manager. The tab panels and the whole panel are
 * left hidden; if there is a hub, a navigation button asks it to show the panel. The report of the
 * time away is built last, with or without a hub.
 */
#include "scenes/expeditions/ExpeditionsBuilder.h"

#include "expeditions/AvailableExpeditions.h"
#include "expeditions/ExpeditionManager.h"
#include "expeditions/ExpeditionPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/UiKit.h"
#include "scenes/ui/OverlayBuilder.h"
#include "ui/MainUIManager.h"

namespace scenes {

using platform::GameObject;
using platform::Ref;
namespace ui = platform::ui;
namespace UIs = com::Kelmora::Farholm::Scripts::UIs;
namespace E = com::Kelmora::Farholm::Scripts::Expeditions;

namespace {

using expeditions::kTouch;

// A button of 130 with 20 units above and below it. The same 170 is the top inset of the tabs'
// area, so the two stay flush.
constexpr float kTabBar = kTouch + 40;

// A tab button spread over a fraction of the bar's width, left of the close button.
ui::Button* TabButton(GameObject* bar, const std::string& name, const std::string& label, int tab,
                      std::function<void()> onClick) {
    ui::Button* button = kit::MakeButton(bar, name, label, {0, 0.5f}, {0, 0}, {0, kTouch}, std::move(onClick));
    auto* rect = ui::RectTransform::Of(button->gameObject());
    // `tab` counts from 0 to 2 and takes 26 % of the bar each time. Tab 2 ends at 0.26 * 3 = 0.78,
    // where the close button begins, so a fourth tab would need new fractions.
    rect->SetAnchors({0.26f * tab, 0.5f}, {0.26f * (tab + 1), 0.5f});
    rect->sizeDelta = {-16, kTouch};
    rect->anchoredPosition = {0, 0};
    // The tab's face turns white or grey; its label stays dark on both.
    auto* text = button->gameObject()->GetComponentInChildren<ui::Text>(true);
    text->fontSize = expeditions::kSmallFont;
    text->color = kit::palette::panel;
    button->gameObject()->GetComponent<ui::Image>()->color = ui::Color::white();
    return button;
}

GameObject* TabPanel(GameObject* parent, const std::string& name) {
    GameObject* panel = kit::MakeFill(parent, name);
    // Starts hidden; nothing in this builder switches a tab on.
    panel->SetActive(false);
    return panel;
}

}  // namespace

void BuildExpeditions(MainViewContext& ctx) {
    // The manager hangs under the world and not under its panel, so hiding the panel does not
    // switch it off.
    auto* manager = GameObject::Create("ExpeditionManager", ctx.world)->AddComponent<E::ExpeditionManager>();
    Ref<E::ExpeditionManager> ref = manager;
    // Makes a button callback from a manager method; it does nothing once the manager is gone.
    auto bind = [ref](void (E::ExpeditionManager::*handler)()) {
        return [ref, handler] {
            if (ref) (ref.get()->*handler)();
        };
    };

    GameObject* panel = kit::MakeFill(ctx.canvas, "ExpeditionUI");
    kit::AddImage(panel, kit::palette::panel.WithAlpha(0.97f));
    manager->expeditionPanel = panel;

    GameObject* bar = GameObject::Create("TabBar", panel);
    auto* barRect = ui::RectTransform::Of(bar);
    barRect->SetAnchors({0, 1}, {1, 1});
    barRect->pivot = {0.5f, 1};
    barRect->sizeDelta = {-16, kTabBar};
    barRect->anchoredPosition = {0, 0};
    manager->availableButton = TabButton(bar, "AvailableButton", "Available", 0, bind(&E::ExpeditionManager::SelectAvailable));
    manager->currentButton = TabButton(bar, "CurrentButton", "Current", 1, bind(&E::ExpeditionManager::SelectCurrent));
    manager->completedButton = TabButton(bar, "CompletedButton", "Completed", 2, bind(&E::ExpeditionManager::SelectCompleted));
    ui::Button* close = kit::MakeButton(bar, "CloseButton", "Close", {1, 0.5f}, {0, 0}, {0, kTouch},
                                        bind(&E::ExpeditionManager::Close));
    auto* closeRect = ui::RectTransform::Of(close->gameObject());
    // The close button takes the remaining 22 % of the bar. MakeButton placed it by the right
    // edge, so the pivot is centred again to leave the 16-unit margin evenly on both sides.
    closeRect->SetAnchors({0.78f, 0.5f}, {1, 0.5f});
    closeRect->pivot = {0.5f, 0.5f};
    closeRect->sizeDelta = {-16, kTouch};
    closeRect->anchoredPosition = {0, 0};
    close->gameObject()->GetComponentInChildren<ui::Text>(true)->fontSize = expeditions::kSmallFont;

    GameObject* tabs = kit::MakeFill(panel, "Tabs");
    // Replaces the full stretch of MakeFill with one that stops below the tab bar.
    ui::RectTransform::Of(tabs)->Stretch(0, 0, 0, kTabBar);
    GameObject* available = TabPanel(tabs, "AvailablePanel");
    manager->availablePanel = available;
    // The tab's contents are built while its panel is already off, which is why the helpers search
    // for labels with inactive objects included.
    manager->availableExpeditionsTab = expeditions::BuildAvailableTab(available);

    GameObject* current = TabPanel(tabs, "CurrentPanel");
    manager->currentPanel = current;
    manager->currentDetailPanel = expeditions::ScrollList(current, "CurrentList", 16, 16, 16, 8);
    manager->currentTemplate = expeditions::CurrentRowTemplate();

    GameObject* completed = TabPanel(tabs, "CompletedPanel");
    manager->completedPanel = completed;
    // The bottom inset of 170 leaves room for the button below, which ends 20 + 130 = 150 units
    // above the foot. The Current list has no such button and needs only 16.
    manager->completedDetailPanel = expeditions::ScrollList(completed, "CompletedList", 16, kTouch + 40, 16, 8);
    manager->completedMoreButton = kit::MakeButton(completed, "OlderButton", "Show older", {0.5f, 0}, {0, 20},
                                                   {420, kTouch}, bind(&E::ExpeditionManager::ShowOlderCompleted));
    // Hidden until there is reason to offer older runs.
    manager->completedMoreButton->gameObject()->SetActive(false);
    manager->completedTemplate = expeditions::CompletedRowTemplate();

    // Added last: the panel's first opening finds the manager's parts in place.
    panel->AddComponent<E::ExpeditionPanel>();
    panel->SetActive(false);

    if (ctx.hub) {
        ctx.hub->expeditionUI = panel;
        // The callback copies this Ref and does not capture `ctx`, which is a reference to the
        // caller's object and may be gone by the time of a tap.
        Ref<UIs::MainUIManager> hub = ctx.hub;
        ui::Button* button = AddNavButton(ctx, "ExpeditionButton", "Expeditions", [hub] {
            if (hub) hub->ShowExpeditionUI();
        });
        ctx.hub->expeditionButton = button;
        // The time to the next run's end, over the button.
        manager->timeText = kit::AddText(kit::MakeRect(button->gameObject(), "TimeText", {0.5f, 1}, {0, 30}, {200, 40}),
                                         "", expeditions::kSmallFont);
    }
    // Its panel joins the same canvas after the expedition panel, so it is drawn on top if both
    // are open.
    expeditions::BuildOfflineReport(ctx);
}

}  // namespace scenes
