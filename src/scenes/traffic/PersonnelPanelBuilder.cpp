/*
 * Builds the screen that shares the personnel out among four services, along with the
 * PersonnelManager behind it. The manager sits on its own object in the world, while the widgets
 * go under the canvas. Their pointers are stored in the manager's fields, and their clicks call
 * back into its methods. A table of member pointers drives the service rows, with the results and
 * guest cards placed below them. The sheet ends up hidden, and the hub, if there is one, gets a
 * button to open it.
 */
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/UiKit.h"
#include "scenes/traffic/TrafficBuilder.h"
#include "scenes/traffic/TrafficKit.h"
#include "scenes/ui/OverlayBuilder.h"
#include "traffic/PersonnelManager.h"
#include "ui/MainUIManager.h"

namespace scenes {

namespace S = com::Kelmora::Farholm::Scripts;
using platform::GameObject;
using platform::Ref;
using S::Personnel::PersonnelManager;
using traffickit::kTouch;
namespace ui = platform::ui;

namespace {

using Handler = void (PersonnelManager::*)();

// The wiring of one row, held as pointers to members of PersonnelManager. They name a field or
// method without an instance, so the table can be constant; BuildPersonnelPanel supplies the
// instance through ->*.
struct Service {
    const char* name;
    const char* title;
    Ref<ui::Text> PersonnelManager::*share;
    Ref<ui::Text> PersonnelManager::*bonus;
    Ref<ui::Button> PersonnelManager::*add;
    Ref<ui::Button> PersonnelManager::*subtract;
    Handler onAdd;
    Handler onSubtract;
};

const Service kServices[] = {
    {"Hotel", "Hotels", &PersonnelManager::hotelText, &PersonnelManager::hotelBonusText,
     &PersonnelManager::addHotel, &PersonnelManager::subtractHotel, &PersonnelManager::AddHotelPct,
     &PersonnelManager::SubtractHotelPct},
    {"Restaurant", "Restaurants", &PersonnelManager::restaurantText, &PersonnelManager::restaurantBonusText,
     &PersonnelManager::addRestaurant, &PersonnelManager::subtractRestaurant, &PersonnelManager::AddRestaurantPct,
     &PersonnelManager::SubtractRestaurantPct},
    {"Commerce", "Commerce", &PersonnelManager::commerceText, &PersonnelManager::commerceBonusText,
     &PersonnelManager::addCommerce, &PersonnelManager::subtractCommerce, &PersonnelManager::AddCommercePct,
     &PersonnelManager::SubtractCommercePct},
    {"Entertainment", "Entertainment", &PersonnelManager::entertainmentText,
     &PersonnelManager::entertainmentBonusText, &PersonnelManager::addEntertainment,
     &PersonnelManager::subtractEntertainment, &PersonnelManager::AddEntertainmentPct,
     &PersonnelManager::SubtractEntertainmentPct},
};

}  // namespace

void BuildPersonnelPanel(MainViewContext& ctx) {
    // The service lives beside the panel, not on it: the results feed the habitation module and the
    // guest transfers whether or not the panel is open.
    auto* personnel = GameObject::Create("PersonnelManager", ctx.world)->AddComponent<PersonnelManager>();
    Ref<PersonnelManager> ref = personnel;
    // Turns a manager method into a click callback. The closure keeps its own copies of ref and
    // handler because it runs after this function has returned, and it does nothing if ref is
    // empty by then.
    auto bind = [ref](Handler handler) {
        return [ref, handler] {
            if (ref) (ref.get()->*handler)();
        };
    };

    GameObject* sheet = kit::MakeFill(ctx.canvas, "PersonnelUI");
    kit::AddImage(sheet, kit::palette::panel);
    traffickit::Label(sheet, "Title", {0.5f, 1}, {0, -12}, {400, 126}, "Personnel", 44, ui::TextAnchor::MiddleCenter);
    kit::MakeButton(sheet, "CloseButton", "Close", {1, 1}, {-24, -12}, {220, kTouch}, bind(&PersonnelManager::Close));

    // One row per service: its share with the buttons that move it by 5, and the station's bonus.
    float top = 150;
    for (const Service& s : kServices) {
        GameObject* row = traffickit::Band(sheet, s.name, top, kTouch);
        kit::AddImage(row, ui::Color::FromBytes(28, 40, 62, 255));
        traffickit::Label(row, "Name", {0, 0.5f}, {24, 0}, {280, 60}, s.title, 32);
        personnel->*s.bonus = traffickit::Label(row, "Bonus", {0, 0.5f}, {310, 0}, {100, 60}, "+0", kit::kMinFont);
        personnel->*s.subtract = traffickit::Square(row, "Subtract", "-", {1, 0.5f}, {-285, 0}, bind(s.onSubtract));
        // The four rows start at 25% each, so the sheet reads 100% in total; another service in
        // the table would need a different starting text.
        personnel->*s.share = traffickit::Label(row, "Share", {1, 0.5f}, {-150, 0}, {130, 60}, "25%", 34,
                                                ui::TextAnchor::MiddleCenter);
        personnel->*s.add = traffickit::Square(row, "Add", "+", {1, 0.5f}, {-12, 0}, bind(s.onAdd));
        top += kTouch + 12;
    }

    // What the shares make of the module: beds, the guests' change of mood, earnings per guest.
    GameObject* results = traffickit::Band(sheet, "Results", top, 150);
    const char* labels[] = {"Guests", "Beds", "Happiness", "Earnings"};
    Ref<ui::Text>* figures[] = {&personnel->guestCountText, &personnel->beddingFinalText,
                                &personnel->happinessFinalText, &personnel->moneyFinalText};
    // labels and figures are matched by index, so a change in the order of one must be made in the
    // other.
    for (int i = 0; i < 4; ++i) {
        GameObject* cell = GameObject::Create(labels[i], results);
        // With a zero sizeDelta a cell is exactly as wide as its anchors: cell 1 runs from 0.25 to
        // 0.5 of the band.
        ui::RectTransform::Of(cell)->SetAnchors({0.25f * i, 0}, {0.25f * (i + 1), 1});
        ui::RectTransform::Of(cell)->sizeDelta = {0, 0};
        traffickit::Label(cell, "Label", {0.5f, 1}, {0, -8}, {240, 50}, labels[i], kit::kMinFont, ui::TextAnchor::MiddleCenter);
        *figures[i] = traffickit::Label(cell, "Value", {0.5f, 0}, {0, 8}, {240, 70}, "0", 40,
                                        ui::TextAnchor::MiddleCenter);
    }
    top += 150 + 12;

    // By now top is 150 + 4 * (kTouch + 12) + 162, which is 4 * kTouch + 360; the cards get the
    // height that is left.
    GameObject* guests = traffickit::Fill(sheet, "Guests", top, 24);
    // The cell size repeats the card size set in GuestCardTemplate; change the two together.
    personnel->stationGuestPanel = traffickit::ScrollList(guests, "Cards", 1, {200, 240});
    personnel->guestPanelTemplate = GuestCardTemplate();
    personnel->personnelPanel = sheet;
    sheet->SetActive(false);

    // Without a hub the manager and the hidden sheet still exist, but no navigation button is made
    // for them.
    if (!ctx.hub) return;
    ctx.hub->personnelUI = sheet;
    Ref<S::UIs::MainUIManager> hub = ctx.hub;
    ctx.hub->personnelButton = AddNavButton(ctx, "PersonnelButton", "Guests", [hub] {
        if (hub) hub->ShowPersonnelUI();
    });
}

}  // namespace scenes
