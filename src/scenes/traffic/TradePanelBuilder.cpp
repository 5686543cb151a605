/*
 * Builds the trading side of the view: a list of trade entries at the screen edge and a
 * full-screen sheet with separate areas for goods, resources and personnel. Widgets are created
 * from the top down and stored in the fields of the TradeUIManager on the sheet, whose methods the
 * buttons call. Repeated items are not built here but handed over as templates, functions that
 * create one item under a given parent. At the end a TradeManager in the world receives the sheet,
 * and the hub and the ShipManager, where they exist, receive the list. Both must therefore be in
 * place before BuildTradePanels runs.
 */
#include <string>

#include "fabrication/InventoryItemDisplay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/UiKit.h"
#include "scenes/traffic/TrafficBuilder.h"
#include "scenes/traffic/TrafficKit.h"
#include "ships/ShipManager.h"
#include "traffic/GuestPanel.h"
#include "traffic/ResourceItem.h"
#include "traffic/TradeManager.h"
#include "traffic/TradeTransaction.h"
#include "traffic/TradeUIManager.h"
#include "ui/MainUIManager.h"

namespace scenes {

namespace S = com::Kelmora::Farholm::Scripts;
using platform::GameObject;
using platform::Ref;
using platform::Vector2;
using S::UIs::TradeUIManager;
using traffickit::kTouch;
namespace ui = platform::ui;

namespace {

constexpr float kRowHeight = kTouch + 10;
constexpr int kFont = kit::kMinFont;
// A section's title bar: tall enough for its hide and show buttons. The section is taller than its
// bare sizes by what the bar adds to their 50-unit one.
constexpr float kBar = kit::kMinTouch;
// The content height, open minus closed, stays what TradeUIManager defines; just the bar is
// swapped. If open were 400, closed 50 and the bar 120, the section would be 470 high.
constexpr float kSectionOpen = TradeUIManager::kOpenHeight - TradeUIManager::kClosedHeight + kBar;
constexpr float kEntryWidth = 300;

// A row in a list: its own height, the list's width.
GameObject* Row(GameObject* parent, const std::string& name) {
    GameObject* row = GameObject::Create(name, parent);
    ui::RectTransform::Of(row)->sizeDelta = {0, kRowHeight};
    kit::AddImage(row, ui::Color::FromBytes(28, 40, 62, 255));
    return row;
}

// Returns a function and builds nothing yet; a call to it makes one entry under the given parent
// and returns its component, through which the caller reaches the icon and the time label.
platform::Template<S::TradeTransaction> EntryTemplate() {
    return [](GameObject* parent) {
        GameObject* root = GameObject::Create("TradeEntry", parent);
        ui::RectTransform::Of(root)->sizeDelta = {kEntryWidth, kTouch};
        auto* entry = root->AddComponent<S::TradeTransaction>();
        kit::AddImage(root, kit::palette::button);
        // The plain pointer is enough here because the button and the entry are components of the
        // same object. The row templates below have their buttons on child objects and go through
        // a Ref instead.
        root->AddComponent<ui::Button>()->onClick.AddListener([entry] { entry->Click(); });
        auto* icon = kit::AddImage(kit::MakeRect(root, "Icon", {0, 0.5f}, {12, 0}, {96, 96}), ui::Color::white());
        // The icon takes no raycasts, which leaves a tap on it to the entry's own image and
        // button.
        icon->raycastTarget = false;
        entry->icon = icon;
        entry->timeRemaining =
            traffickit::Label(root, "TimeRemaining", {1, 0.5f}, {-12, 0}, {170, 80}, "", 32,
                              ui::TextAnchor::MiddleRight);
        return entry;
    };
}

// One line of goods with a stepper at its right end. The offsets -285, -150 and -12 for minus,
// figure and plus are the same in ResourceRowTemplate and in the personnel rows, so the steppers
// line up; move them together.
platform::Template<S::Plans::InventoryItemDisplay> GoodsRowTemplate() {
    return [](GameObject* parent) {
        GameObject* root = Row(parent, "GoodsRow");
        auto* row = root->AddComponent<S::Plans::InventoryItemDisplay>();
        row->icon = kit::AddImage(kit::MakeRect(root, "Icon", {0, 0.5f}, {12, 0}, {90, 90}), ui::Color::white());
        // The name keeps clear of the buttons at the right end of the narrowest row.
        row->titleText = traffickit::Label(root, "Title", {0, 1}, {120, -8}, {480, 50}, "", kFont);
        row->countText = traffickit::Label(root, "Count", {0, 0}, {120, 8}, {200, 50}, "", kFont);
        row->costText = traffickit::Label(root, "Cost", {0, 0}, {330, 8}, {200, 50}, "", kFont);
        // The click handlers outlive this call, so they hold a Ref and test it before they touch
        // the row.
        Ref<S::Plans::InventoryItemDisplay> ref = row;
        traffickit::Square(root, "LessButton", "-", {1, 0.5f}, {-285, 0}, [ref] {
            if (ref) ref->LessClick();
        });
        row->selectedText =
            traffickit::Label(root, "Selected", {1, 0.5f}, {-150, 0}, {120, 60}, "0", 34, ui::TextAnchor::MiddleCenter);
        traffickit::Square(root, "MoreButton", "+", {1, 0.5f}, {-12, 0}, [ref] {
            if (ref) ref->MoreClick();
        });
        return row;
    };
}

// Works like GoodsRowTemplate but has no icon, which lets the texts start at 12 instead of 120 and
// makes room for a unit price.
platform::Template<S::UIs::ResourceItem> ResourceRowTemplate() {
    return [](GameObject* parent) {
        GameObject* root = Row(parent, "ResourceRow");
        auto* row = root->AddComponent<S::UIs::ResourceItem>();
        row->nameText = traffickit::Label(root, "Name", {0, 1}, {12, -8}, {300, 50}, "", 32);
        // The lower texts share one line, and their widths keep them apart: 12 + 180 ends at 192,
        // before the price at 200, and 200 + 120 ends at 320, before the cost at 330.
        row->countText = traffickit::Label(root, "Count", {0, 0}, {12, 8}, {180, 50}, "", kFont);
        row->priceText = traffickit::Label(root, "Price", {0, 0}, {200, 8}, {120, 50}, "", kFont);
        row->costText = traffickit::Label(root, "Cost", {0, 0}, {330, 8}, {200, 50}, "", kFont);
        Ref<S::UIs::ResourceItem> ref = row;
        traffickit::Square(root, "RemoveButton", "-", {1, 0.5f}, {-285, 0}, [ref] {
            if (ref) ref->Remove();
        });
        row->amountText =
            traffickit::Label(root, "Amount", {1, 0.5f}, {-150, 0}, {120, 60}, "0", 34, ui::TextAnchor::MiddleCenter);
        traffickit::Square(root, "AddButton", "+", {1, 0.5f}, {-12, 0}, [ref] {
            if (ref) ref->Add();
        });
        return row;
    };
}

// A collapsible section: a title bar with its collapse and open buttons over its content.
struct Section {
    // The parts a caller needs to wire a section up. BuildTradePanels copies the panel, the
    // content and both buttons into the manager's fields, after which the struct can go.
    GameObject* panel;
    GameObject* content;
    ui::Button* collapse;
    ui::Button* open;
    ui::Text* title;
};

// Builds the section expanded. It neither resizes the panel nor swaps the buttons on a click; that
// is left to the two callbacks.
Section MakeSection(GameObject* parent, const std::string& name, const std::string& title,
                    std::function<void()> collapse, std::function<void()> open) {
    Section s;
    s.panel = GameObject::Create(name, parent);
    ui::RectTransform::Of(s.panel)->sizeDelta = {0, kSectionOpen};
    kit::AddImage(s.panel, ui::Color::FromBytes(20, 30, 50, 255));
    s.title = traffickit::Label(s.panel, "Title", {0, 1}, {12, 0}, {360, kBar}, title, kFont);
    // The title bar is what stays when the section collapses.
    s.collapse = kit::MakeButton(s.panel, "Collapse", "Hide", {1, 1}, {-12, 0}, {220, kBar}, std::move(collapse));
    // Sits to the left of Hide with a gap of 12: Hide covers 12 to 232 from the right edge, and
    // this one starts at 244.
    s.open = kit::MakeButton(s.panel, "Open", "Show", {1, 1}, {-244, 0}, {220, kBar}, std::move(open));
    // An expanded section has nothing to show, so it starts with Hide alone.
    s.open->gameObject()->SetActive(false);
    s.content = traffickit::Fill(s.panel, "Content", kBar + 6, 4, 4);
    return s;
}

}  // namespace

void BuildTradePanels(MainViewContext& ctx) {
    // The trade list: one entry per docked visitor, along the right edge under the alert banner's place.
    GameObject* parent = ctx.hub && ctx.hub->overlay ? ctx.hub->overlay.get() : ctx.canvas;
    // Room for four entries of kTouch with the column's spacing of 10 between them; the last 10
    // units are spare.
    GameObject* list = kit::MakeRect(parent, "TradeList", {1, 1}, {-12, -kit::kSideColumnsTop},
                                     {kEntryWidth, 4 * (kTouch + 10)});
    auto* column = list->AddComponent<ui::VerticalLayoutGroup>();
    column->spacing = 10;
    // Entries keep the size EntryTemplate gives them, and without forced expansion a short list
    // stays packed at the top instead of spreading over the whole height.
    column->childControlHeight = false;
    column->childControlWidth = false;
    column->childForceExpandHeight = false;
    column->childAlignment = ui::TextAnchor::UpperRight;
    list->SetActive(false);

    // The trade panel covers the screen while it is open.
    GameObject* sheet = kit::MakeFill(ctx.canvas, "TradeUI");
    kit::AddImage(sheet, kit::palette::panel);
    // The manager is a component of the sheet itself, so it is deactivated along with it at the
    // end of this setup.
    auto* trade = sheet->AddComponent<TradeUIManager>();
    Ref<TradeUIManager> ref = trade;
    auto bind = [ref](void (TradeUIManager::*handler)()) {
        return [ref, handler] {
            if (ref) (ref.get()->*handler)();
        };
    };
    // Section callbacks take no arguments, so the flag is fixed when the button is built: Hide
    // passes false and Show passes true.
    auto bindShow = [ref](void (TradeUIManager::*handler)(bool), bool show) {
        return [ref, handler, show] {
            if (ref) (ref.get()->*handler)(show);
        };
    };
    traffickit::Label(sheet, "Title", {0.5f, 1}, {0, -12}, {400, 126}, "Trade", 44, ui::TextAnchor::MiddleCenter);
    kit::MakeButton(sheet, "DismissButton", "Dismiss", {0, 1}, {24, -12}, {220, kTouch}, bind(&TradeUIManager::DismissShip));
    kit::MakeButton(sheet, "CloseButton", "Close", {1, 1}, {-24, -12}, {220, kTouch}, bind(&TradeUIManager::Close));

    // Goods: the hold with its total and Buy, then the request with Sell.
    GameObject* goods = traffickit::Fill(sheet, "Goods", 150, 24);
    trade->tradeContainer = goods;
    auto* stack = goods->AddComponent<ui::VerticalLayoutGroup>();
    stack->spacing = 12;
    // Children keep their own heights, so when a section changes height the blocks under it move
    // up or down with it.
    stack->childControlHeight = false;
    stack->childForceExpandHeight = false;
    Section hold = MakeSection(goods, "Hold", "Hold", bindShow(&TradeUIManager::HideShowHold, false),
                               bindShow(&TradeUIManager::HideShowHold, true));
    trade->holdPanel = hold.panel;
    trade->holdContent = hold.content;
    // The Hide button is what goes into declineBuyButton; its click runs HideShowHold(false).
    trade->declineBuyButton = hold.collapse;
    trade->holdOpenButton = hold.open;
    // Placed on the panel and not in the content, so it belongs to the title bar. It starts at
    // 380, just past the title's end at 12 + 360 = 372.
    trade->holdCount = traffickit::Label(hold.panel, "HoldCount", {0, 1}, {380, 0}, {120, kBar}, "", kFont);
    // Hands over the heights that include the taller bar. The open one must equal the height
    // MakeSection gives the panel, or a section would change size after its first hide and show.
    trade->sectionOpenHeight = kSectionOpen;
    trade->sectionClosedHeight = kBar;
    trade->holdList = traffickit::ScrollList(hold.content, "Lines");

    // The layout group stacks children in the order they are created, so this strip has to be made
    // between the two sections.
    GameObject* totals = GameObject::Create("Totals", goods);
    ui::RectTransform::Of(totals)->sizeDelta = {0, kTouch};
    traffickit::Label(totals, "TotalLabel", {0, 0.5f}, {12, 0}, {200, 60}, "Total", 32);
    trade->totalText = traffickit::Label(totals, "Total", {0, 0.5f}, {240, 0}, {280, 60}, "0", 34);
    trade->buyButton =
        kit::MakeButton(totals, "BuyButton", "Buy", {1, 0.5f}, {-12, 0}, {240, kTouch}, bind(&TradeUIManager::BuyClick));

    Section request = MakeSection(goods, "Request", "Wanted", bindShow(&TradeUIManager::HideShowRequest, false),
                                  bindShow(&TradeUIManager::HideShowRequest, true));
    trade->requestPanel = request.panel;
    trade->requestContent = request.content;
    trade->declineRequestButton = request.collapse;
    trade->requestOpenButton = request.open;
    GameObject* wanted = request.content;
    trade->requestImage =
        kit::AddImage(kit::MakeRect(wanted, "Icon", {0, 1}, {12, -12}, {110, 110}), ui::Color::white());
    trade->requestNameText = traffickit::Label(wanted, "Name", {0, 1}, {140, -12}, {520, 56}, "", 32);
    trade->requestCountText = traffickit::Label(wanted, "Count", {0, 1}, {140, -72}, {520, 50}, "", kFont);
    // Stock and profit hang from the bottom edge while name and count hang from the top. Profit
    // ends at 12 + 50 = 62, below the stock line at 70.
    traffickit::Label(wanted, "StockLabel", {0, 0}, {12, 70}, {200, 50}, "In stock", kFont);
    trade->availableCountText = traffickit::Label(wanted, "Stock", {0, 0}, {220, 70}, {180, 50}, "", kFont);
    traffickit::Label(wanted, "ProfitLabel", {0, 0}, {12, 12}, {200, 50}, "Profit", kFont);
    trade->profitText = traffickit::Label(wanted, "Profit", {0, 0}, {220, 12}, {180, 50}, "", kFont);
    trade->sellButton = kit::MakeButton(wanted, "SellButton", "Sell", {1, 0}, {-12, 12}, {240, kTouch},
                                        bind(&TradeUIManager::SellClick));

    goods->SetActive(false);

    // Resources: the lots, their total and Buy.
    GameObject* resources = traffickit::Fill(sheet, "Resources", 150, 24);
    trade->resourceContainer = resources;
    // The bottom inset is the height of the totals strip plus a gap of 20, so the rows end above
    // it.
    GameObject* lots = traffickit::Fill(resources, "Lots", 0, kTouch + 20, 0);
    trade->resourcePanel = traffickit::ScrollList(lots, "Rows");
    GameObject* resourceTotals = traffickit::Band(resources, "Totals", 0, kTouch, 0);
    // Band places its strip by an offset from the top. Anchors and pivot at y 0 move it to the
    // bottom edge instead, and the height it was given stays.
    auto* totalsRect = ui::RectTransform::Of(resourceTotals);
    totalsRect->SetAnchors({0, 0}, {1, 0});
    totalsRect->pivot = {0.5f, 0};
    totalsRect->anchoredPosition = {0, 0};
    traffickit::Label(resourceTotals, "TotalLabel", {0, 0.5f}, {12, 0}, {200, 60}, "Total", 32);
    trade->totalResourceCostText =
        traffickit::Label(resourceTotals, "Total", {0, 0.5f}, {240, 0}, {280, 60}, "0", 34);
    trade->resourceBuyButton = kit::MakeButton(resourceTotals, "ResourceBuyButton", "Buy", {1, 0.5f}, {-12, 0},
                                               {240, kTouch}, bind(&TradeUIManager::BuyResourcesClick));
    resources->SetActive(false);

    // Personnel: the liner's passengers above the station's guests.
    GameObject* personnel = traffickit::Fill(sheet, "Personnel", 150, 24);
    // Both fields hold the same object, so hiding it through one hides it for the other too.
    trade->personnelContainer = personnel;
    trade->personnelPanel = personnel;
    trade->beddingText = traffickit::Label(personnel, "Beds", {0.5f, 1}, {0, 0}, {600, 60}, "", 34,
                                           ui::TextAnchor::MiddleCenter);
    traffickit::Label(personnel, "ShipLabel", {0, 1}, {0, -66}, {400, 50}, "Passengers", kFont);
    GameObject* shipGuests = GameObject::Create("ShipGuests", personnel);
    // The two lists split the area at half its height, less room for the labels. In an area 1000
    // high the passengers run from 510 to 880 and the station's guests from 0 to 440.
    ui::RectTransform::Of(shipGuests)->SetAnchors({0, 0.5f}, {1, 1});
    ui::RectTransform::Of(shipGuests)->SetOffsetMin({0, 10});
    ui::RectTransform::Of(shipGuests)->SetOffsetMax({0, -120});
    trade->shipGuestPanel = traffickit::ScrollList(shipGuests, "Cards", 1, {200, 240});
    GameObject* stationGuests = GameObject::Create("StationGuests", personnel);
    ui::RectTransform::Of(stationGuests)->SetAnchors({0, 0}, {1, 0.5f});
    ui::RectTransform::Of(stationGuests)->SetOffsetMin({0, 0});
    ui::RectTransform::Of(stationGuests)->SetOffsetMax({0, -60});
    traffickit::Label(personnel, "StationLabel", {0, 0.5f}, {0, -30}, {400, 50}, "On the station", kFont);
    trade->stationGuestPanel = traffickit::ScrollList(stationGuests, "Cards", 1, {200, 240});
    personnel->SetActive(false);

    trade->itemDisplay = GoodsRowTemplate();
    trade->resourceItemTemplate = ResourceRowTemplate();
    trade->guestPanelTemplate = GuestCardTemplate();
    sheet->SetActive(false);

    // Lives in the world, so hiding the sheet does not deactivate it.
    auto* manager = GameObject::Create("TradeManager", ctx.world)->AddComponent<S::TradeManager>();
    manager->mainUI = parent;
    manager->tradeUI = sheet;

    if (ctx.hub) ctx.hub->tradePanel = list;
    // The lookup happens once, here. Without a ShipManager in the world the list stays without an
    // entry template.
    if (auto* fleet = ctx.world->GetComponentInChildren<S::Ships::ShipManager>()) {
        fleet->tradePanel = list;
        fleet->transactionCollection = list;
        fleet->transactionTemplate = EntryTemplate();
    }
}

// Kept outside the unnamed namespace because BuildPersonnelPanel uses the same card. Its 200 by
// 240 size is repeated as the cell size of the three card lists.
platform::Template<S::Personnel::GuestPanel> GuestCardTemplate() {
    return [](GameObject* parent) {
        GameObject* root = GameObject::Create("GuestCard", parent);
        ui::RectTransform::Of(root)->sizeDelta = {200, 240};
        kit::AddImage(root, ui::Color::FromBytes(28, 40, 62, 255));
        auto* card = root->AddComponent<S::Personnel::GuestPanel>();
        card->personImage =
            kit::AddImage(kit::MakeRect(root, "Face", {0.5f, 1}, {0, -12}, {130, 130}), ui::Color::white());
        // The badge overlaps the face on purpose of layout numbers: the face spans 35 to 165 of
        // the card's width and the badge 140 to 192. It is created second so that it lies on top.
        card->moodImage =
            kit::AddImage(kit::MakeRect(root, "Mood", {1, 1}, {-8, -8}, {52, 52}), ui::Color::white());
        card->nameText = traffickit::Label(root, "Name", {0.5f, 0}, {0, 8}, {190, 80}, "", kFont,
                                           ui::TextAnchor::MiddleCenter);
        return card;
    };
}

}  // namespace scenes
