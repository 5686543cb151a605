/*
 * Lays out the tab on which the player picks an expedition and the ships to send.
 * BuildAvailableTab puts an AvailableExpeditions component on the given panel, creates the strip
 * of offers, the details of the chosen one and a warning dialog under it, and stores the parts in
 * the component's fields. Buttons reach the component through handlers made by `bind` and
 * `filter`, which test a Ref first. Details and dialog are left inactive, so at first the offers
 * strip alone can show.
 */
#include <string>

#include "expeditions/AvailableExpeditions.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "scenes/UiKit.h"
#include "scenes/expeditions/ExpeditionsBuilder.h"

namespace scenes::expeditions {

using platform::GameObject;
using platform::Ref;
using platform::Vector2;
namespace ui = platform::ui;

namespace {

// The grid gives tiles this size: three columns and two gaps of 12 take 3 x 200 + 2 x 12 = 624
// units of width.
constexpr Vector2 kTileCell{200, 230};

// A button spread over a fraction of its parent's width.
ui::Button* SpanButton(GameObject* parent, const std::string& name, const std::string& label, float from, float to,
                       std::function<void()> onClick) {
    // Made with no width, which comes from the anchors below. Both vertical anchors stay at 0.5,
    // so the height is kTouch and not a share of the parent.
    ui::Button* button = kit::MakeButton(parent, name, label, {0, 0.5f}, {0, 0}, {0, kTouch}, std::move(onClick));
    auto* rect = ui::RectTransform::Of(button->gameObject());
    rect->SetAnchors({from, 0.5f}, {to, 0.5f});
    // With the anchors apart, this width is added to the span: a third of 960 units gives 320 - 16
    // = 304, which leaves 16 between neighbours.
    rect->sizeDelta = {-16, kTouch};
    rect->anchoredPosition = {0, 0};
    // `true` takes in inactive children, so the label is found while the panel is hidden too.
    button->gameObject()->GetComponentInChildren<ui::Text>(true)->fontSize = kFont;
    return button;
}

// The strip under a difficulty button that marks it as chosen.
GameObject* Border(ui::Button* button) {
    // Made with no width, then stretched between the button's lower corners, 6 units in from
    // either side. It is no raycast target, so a tap on the strip goes to the button.
    GameObject* border = kit::MakeRect(button->gameObject(), "Border", {0.5f, 0}, {0, 6}, {0, 12});
    auto* rect = ui::RectTransform::Of(border);
    rect->SetAnchors({0, 0}, {1, 0});
    rect->sizeDelta = {-12, 12};
    kit::AddImage(border, kit::palette::accent)->raycastTarget = false;
    return border;
}

// A figure under its caption, in one of the five cells of the sums row.
ui::Text* SumCell(GameObject* row, const std::string& name, int cell) {
    // `cell` runs from 0 to 4; cell 2 covers 0.4 to 0.6. `name` is the caption and also the stem
    // of both object names, so "Ships" gives a "ShipsPower" that holds a count.
    const float from = cell / 5.0f, to = (cell + 1) / 5.0f;
    SpanText(row, name + "Caption", {from, 0.5f}, {to, 1}, name, kSmallFont, ui::TextAnchor::MiddleCenter)->color =
        kit::palette::dimText;
    ui::Text* value = SpanText(row, name + "Power", {from, 0}, {to, 0.5f}, "0", kFont, ui::TextAnchor::MiddleCenter);
    value->color = ui::Color::grey();
    return value;
}

}  // namespace

E::AvailableExpeditions* BuildAvailableTab(GameObject* panel) {
    auto* tab = panel->AddComponent<E::AvailableExpeditions>();
    Ref<E::AvailableExpeditions> ref = tab;
    // Turns a member function without arguments into a click handler. The Ref is copied into it,
    // and a tap does nothing once that Ref is empty.
    auto bind = [ref](void (E::AvailableExpeditions::*handler)()) {
        return [ref, handler] {
            if (ref) (ref.get()->*handler)();
        };
    };
    tab->expeditionTemplate = OfferEntryTemplate();
    tab->availableShipTemplate = ShipTileTemplate();
    tab->itemTempplate = IconTemplate();

    // The offer, along the top.
    GameObject* offers = GameObject::Create("Offers", panel);
    ui::RectTransform::Of(offers)->SetAnchors({0, 0.74f}, {1, 1});
    // A zero sizeDelta makes the rectangle match its anchors: the top 26 % here and the lower 74 %
    // for the details, so the two meet without overlapping.
    ui::RectTransform::Of(offers)->sizeDelta = {0, 0};
    tab->expeditions = ScrollList(offers, "ExpeditionList", 16, 8, 16, 8);
    tab->noOffersText = kit::AddText(kit::MakeFill(offers, "NoOffers", 24), "No expedition on offer right now",
                                     kit::kBodyFont, ui::TextAnchor::MiddleCenter, kit::palette::dimText)
                            ->gameObject();
    // The notice fills the same strip as the list, so it starts hidden.
    tab->noOffersText->SetActive(false);

    // The chosen definition below it; its parts scroll, Go stays at the foot.
    GameObject* details = GameObject::Create("Details", panel);
    ui::RectTransform::Of(details)->SetAnchors({0, 0}, {1, 0.74f});
    ui::RectTransform::Of(details)->sizeDelta = {0, 0};
    tab->detailsPanel = details;
    // The kTouch + 40 keeps the list clear of the Go button: its 20 units from the foot, its
    // height and 20 to spare.
    GameObject* column = ScrollList(details, "DetailList", 16, kTouch + 40, 16, 8);

    // Rows stand in the column in the order they are made, so moving a block of this code moves it
    // on the screen.
    tab->selectedTitle = kit::AddText(LayoutRow(column, "Title", 64), "", kTitleFont, ui::TextAnchor::MiddleLeft,
                                      kit::palette::accent);
    tab->selectedDescription =
        kit::AddText(LayoutRow(column, "Description", 150), "", kSmallFont, ui::TextAnchor::UpperLeft);

    GameObject* figures = LayoutRow(column, "Requirements", 64);
    SpanText(figures, "TimeCaption", {0, 0}, {0.2f, 1}, "Time:", kSmallFont)->color = kit::palette::dimText;
    tab->timeToComplete = SpanText(figures, "TimeToComplete", {0.2f, 0}, {0.45f, 1}, "", kFont);
    // Unlike the fixed "Time:" caption, this label starts empty and is a field, so its wording can
    // change with the offer.
    tab->powerLabel = SpanText(figures, "PowerLabel", {0.45f, 0}, {0.82f, 1}, "", kSmallFont);
    tab->powerLabel->color = kit::palette::dimText;
    tab->minimumPowerText = SpanText(figures, "MinimumPower", {0.82f, 0}, {1, 1}, "", kFont);

    // The buttons are kTouch high and centred, so the extra 16 leaves 8 units above and below. The
    // filter row is sized the same way.
    GameObject* difficulty = LayoutRow(column, "Difficulty", kTouch + 16);
    tab->easyButton = SpanButton(difficulty, "EasyButton", "Easy", 0, 1 / 3.0f, bind(&E::AvailableExpeditions::ClickEasy));
    tab->mediumButton =
        SpanButton(difficulty, "MediumButton", "Medium", 1 / 3.0f, 2 / 3.0f, bind(&E::AvailableExpeditions::ClickMedium));
    tab->hardButton = SpanButton(difficulty, "HardButton", "Hard", 2 / 3.0f, 1, bind(&E::AvailableExpeditions::ClickHard));
    tab->easyBorder = Border(tab->easyButton.get());
    tab->mediumBorder = Border(tab->mediumButton.get());
    tab->hardBorder = Border(tab->hardButton.get());

    kit::AddText(LayoutRow(column, "RewardsCaption", 48), "Possible rewards", kSmallFont, ui::TextAnchor::MiddleLeft,
                 kit::palette::dimText);
    GameObject* rewards = LayoutRow(column, "PossibleRewards", 150);
    auto* rewardRow = rewards->AddComponent<ui::HorizontalLayoutGroup>();
    rewardRow->spacing = 8;
    // The group neither sizes nor spreads its children: icons keep their own size and pack from
    // the left, 8 units apart.
    rewardRow->childControlWidth = rewardRow->childControlHeight = false;
    rewardRow->childForceExpandWidth = rewardRow->childForceExpandHeight = false;
    rewardRow->childAlignment = ui::TextAnchor::MiddleLeft;
    tab->possibleRewards = rewards;

    GameObject* sums = LayoutRow(column, "Sums", 110);
    tab->selectedCargoPowerText = SumCell(sums, "Cargo", 0);
    tab->selectedCombatPowerText = SumCell(sums, "Combat", 1);
    tab->selectedMiningPowerText = SumCell(sums, "Mining", 2);
    tab->selectedRepairPowerText = SumCell(sums, "Repair", 3);
    tab->shipCountText = SumCell(sums, "Ships", 4);

    // The idle ships, with the filters over them.
    GameObject* ships = GameObject::Create("ShipList", column);
    ui::RectTransform::Of(ships);
    // Filters and tiles share this one parent, so switching `shipListPanel` hides or shows them
    // together. Without forced expansion they keep their own heights.
    auto* shipColumn = ships->AddComponent<ui::VerticalLayoutGroup>();
    shipColumn->spacing = 8;
    shipColumn->childForceExpandHeight = false;
    tab->shipListPanel = ships;
    GameObject* filters = LayoutRow(ships, "Filters", kTouch + 16);
    // `bind` takes handlers without arguments, so the filters need their own maker. The numbers
    // must agree with FilterShips: 0 All, 1 Cargo, 2 Combat, 3 Mining.
    auto filter = [ref](int index) {
        return [ref, index] {
            if (ref) ref->FilterShips(index);
        };
    };
    tab->filterAllButton = SpanButton(filters, "FilterAllButton", "All", 0, 0.25f, filter(0));
    tab->filterCargoButton = SpanButton(filters, "FilterCargoButton", "Cargo", 0.25f, 0.5f, filter(1));
    tab->filterCombatButton = SpanButton(filters, "FilterCombatButton", "Combat", 0.5f, 0.75f, filter(2));
    tab->filterMiningButton = SpanButton(filters, "FilterMiningButton", "Mining", 0.75f, 1, filter(3));
    GameObject* grid = GameObject::Create("AvailableShips", ships);
    ui::RectTransform::Of(grid);
    auto* cells = grid->AddComponent<ui::GridLayoutGroup>();
    cells->cellSize = kTileCell;
    cells->spacing = {12, 12};
    cells->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    cells->constraintCount = 3;
    cells->childAlignment = ui::TextAnchor::UpperCenter;
    tab->availableShips = grid;

    // A child of `details` and not of the scrolling column, so it stays put while the rows move
    // and is hidden along with the details.
    tab->goButton = kit::MakeButton(details, "GoButton", "Go", {0.5f, 0}, {0, 20}, {420, kTouch},
                                    bind(&E::AvailableExpeditions::GoClick));

    // The warning before a run that lacks the power to succeed.
    GameObject* confirm = kit::MakeFill(panel, "ConfirmPanel");
    // This image stays a raycast target, and the panel is made after the offers and details, so it
    // lies over them and catches taps beside the dialog.
    kit::AddImage(confirm, ui::Color::black().WithAlpha(0.6f));
    GameObject* dialog = kit::MakeRect(confirm, "Dialog", {0.5f, 0.5f}, {0, 0}, {660, 560});
    kit::AddImage(dialog, kit::palette::panel);
    kit::AddText(kit::MakeRect(dialog, "Warning", {0.5f, 1}, {0, -20}, {600, 160}),
                 "These ships may lack the power to succeed. Send them anyway?", kFont);
    SpanText(dialog, "MinimumCaption", {0, 0.45f}, {0.6f, 0.58f}, "Required power:", kSmallFont);
    tab->confirmMinPower = SpanText(dialog, "ConfirmMinPower", {0.6f, 0.45f}, {1, 0.58f}, "0", kFont);
    SpanText(dialog, "SelectedCaption", {0, 0.32f}, {0.6f, 0.45f}, "Selected power:", kSmallFont);
    tab->confirmSelectPower = SpanText(dialog, "ConfirmSelectPower", {0.6f, 0.32f}, {1, 0.45f}, "0", kFont);
    // The buttons are 280 wide at 150 either side of the middle, so they span -290 to -10 and 10
    // to 290: 20 units apart and within the dialog's half width of 330.
    kit::MakeButton(dialog, "YesButton", "Send", {0.5f, 0}, {-150, 30}, {280, kTouch},
                    bind(&E::AvailableExpeditions::ConfirmYes));
    kit::MakeButton(dialog, "NoButton", "Cancel", {0.5f, 0}, {150, 30}, {280, kTouch},
                    bind(&E::AvailableExpeditions::ConfirmNo));
    tab->confirmPanel = confirm;
    // Both are hidden once complete. `panel` itself keeps the active state it came with.
    confirm->SetActive(false);
    details->SetActive(false);
    return tab;
}

}  // namespace scenes::expeditions
