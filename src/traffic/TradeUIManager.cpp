/*
 * Runs the trade panel for one visiting ship: goods and a request for a freighter, raw resources
 * for a resource ship, passengers for a cruise ship. DisplayShipTrades expects `ship` to be set,
 * clears the old rows and builds those of the matching section. From then on Update recomputes the
 * totals every frame, switches the buy buttons by the station's money, and closes the panel when
 * the visit ends. The click handlers read the player's choices back from the same rows, so the row
 * lists are the state that display, totals and trades share.
 */
#include "traffic/TradeUIManager.h"

#include <fmt/format.h>

#include "fabrication/FabricationManager.h"
#include "fabrication/InventoryItemDisplay.h"
#include "fabrication/ItemNames.h"
#include "fabrication/ItemSprites.h"
#include "fabrication/StorageManager.h"
#include "persistence/Extensions.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "platform/clock/Clock.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ships/Ship.h"
#include "ships/visitors/PassengerShip.h"
#include "station/SpaceStation.h"
#include "traffic/GuestPanel.h"
#include "traffic/PersonnelManager.h"
#include "traffic/ResourceItem.h"
#include "ui/AudioManager.h"
#include "ui/MainUIManager.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

namespace {

// Text colour for a total above the station's money or a stock below the requested count.
constexpr platform::ui::Color kShort{1, 0.25f, 0.25f, 1};

void Play(const char* name) {
    if (AudioManager* audio = AudioManager::instance) audio->Play(name);
}

void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Enable(const platform::Ref<platform::ui::Button>& button, bool on) {
    if (button) button->interactable = on;
}

void Show(const platform::Ref<platform::ui::Text>& text, const std::string& value) {
    // Words show in the player's language; numbers and names read as themselves.
    if (text) text->text = Localizations::LocalizationSystem::GetLocalisedPadded(value);
}

// Null when there is no fabrication manager or the catalog does not know the id; callers must
// handle both.
Plans::ItemData* CatalogItem(int id) {
    Plans::FabricationManager* fabrication = Plans::FabricationManager::instance;
    return fabrication ? fabrication->GetCatalogItem(id) : nullptr;
}

// Without a station the money counts as 0, so any total above 0 turns its buy button off.
double Money() { return SpaceStation::instance ? SpaceStation::instance->Money() : 0; }

int ShownPrice(const Plans::ItemData& item) {
    // The division is done in float and the cast drops the fraction, so 12.7 shows as 12.
    return static_cast<int>(static_cast<float>(item.PricePerUnit) / SpaceStation::markup);
}

template <class T>
void DestroyAll(std::vector<platform::Ref<T>>& rows) {
    for (const auto& row : rows)
        if (T* r = row.get()) {
            // Hidden before it is destroyed, so that rows built again in the same frame do not
            // appear beside the old ones. A row whose object is already gone is skipped, and the
            // list is emptied in either case.
            r->gameObject()->SetActive(false);
            platform::Destroy(r->gameObject());
        }
    rows.clear();
}

void SizeSection(const platform::Ref<platform::GameObject>& panel, float height) {
    if (!panel) return;
    // The width follows the screen; only the height collapses.
    platform::ui::RectTransform::Of(panel.get())
        ->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Vertical, height);
}

}  // namespace

void TradeUIManager::DisplayShipTrades() {
    // DisplayHold and the resource loop only append rows, so without this a second call would show
    // every line twice.
    ClearRows();
    Ships::Ship* s = ship.get();
    if (tradeTutorial && SaveSystem::data) tradeTutorial->SetActive(SaveSystem::data->tradePanelTutorial);
    // Without a ship the sections stay as they are, and the next Update closes the panel.
    if (!s) return;
    switch (s->shipType) {
        case Ships::ShipType::Freighter:
            SetShown(tradeContainer, true);
            SetShown(resourceContainer, false);
            SetShown(personnelContainer, false);
            // Both sections start unfolded for each freighter, even if the player had folded them
            // for an earlier one.
            HideShowHold(true);
            HideShowRequest(true);
            if (!s->hold.empty()) {
                DisplayHold();
                Enable(buyButton, true);
            } else {
                Show(holdCount, "0");
                // This setting lasts because UpdateTotal leaves the buy button alone while there
                // are no goods rows.
                Enable(buyButton, false);
            }
            DisplayRequest();
            // Depends only on there being a request; whether the stock covers it is tested in
            // SellClick.
            Enable(sellButton, s->HasRequest());
            break;
        case Ships::ShipType::Resource:
            SetShown(tradeContainer, false);
            SetShown(personnelContainer, false);
            SetShown(resourceContainer, true);
            if (resourceItemTemplate) {
                platform::GameObject* parent = resourcePanel ? resourcePanel.get() : gameObject();
                for (const Plans::ResourceChunk& chunk : s->resources)
                    if (ResourceItem* row = platform::Instantiate(resourceItemTemplate, parent)) {
                        row->Init(chunk.type, chunk.amount);
                        resourceRows_.emplace_back(row);
                    }
            }
            break;
        case Ships::ShipType::Cruise:
            // The sections share the sheet; a goods or resource section left from an earlier visitor
            // would lie under the passengers.
            SetShown(tradeContainer, false);
            SetShown(resourceContainer, false);
            SetShown(personnelContainer, true);
            // At 0 the timer makes the next Update refresh the cards and start a new period,
            // whatever an earlier visitor left on it.
            timer = 0;
            DisplayPersonnel();
            break;
        default:
            break;
    }
}

// Adds one row per line of the hold without removing earlier ones; DisplayShipTrades clears them
// first.
void TradeUIManager::DisplayHold() {
    const Ships::Ship* s = ship.get();
    if (!s) return;
    Show(holdCount, std::to_string(s->hold.size()));
    if (!itemDisplay) return;
    platform::GameObject* parent = holdList ? holdList.get() : gameObject();
    for (const Plans::InventoryItem& line : s->hold) {
        const Plans::ItemData* item = CatalogItem(line.id);
        Plans::InventoryItemDisplay* row = platform::Instantiate(itemDisplay, parent);
        if (!row) continue;
        // The row carries the catalog id and its own copy of the count. BuyClick builds the
        // purchase from these and lowers only the row's count.
        row->index = line.id;
        row->count = line.count;
        row->selected = 0;
        row->cost = 0;
        if (row->countText) row->countText->text = std::to_string(line.count);
        if (item) {
            if (row->titleText) row->titleText->text = Plans::ItemDisplayName(*item);
            if (row->icon) row->icon->sprite = Plans::GetSprite(*item);
            row->pricePerUnit = static_cast<float>(ShownPrice(*item));
        } else {
            // An item the catalog no longer has is shown, at the price the trader asked.
            row->pricePerUnit = static_cast<float>(line.pricePerUnit);
        }
        goodsRows_.emplace_back(row);
    }
}

void TradeUIManager::ShowRequestSection(bool shown) { SetShown(requestPanel, shown); }

void TradeUIManager::DisplayRequest() {
    const Ships::Ship* s = ship.get();
    // With no request the whole section is hidden, including the panel that HideShowRequest has
    // just unfolded.
    if (!s || !s->HasRequest()) {
        ShowRequestSection(false);
        return;
    }
    ShowRequestSection(true);
    const Plans::InventoryItem& request = s->requestItem;
    const Plans::ItemData* item = CatalogItem(request.id);
    // An item missing from the catalog is named by its id.
    Show(requestNameText, item ? Plans::ItemDisplayName(*item) : std::to_string(request.id));
    Show(requestCountText, std::to_string(request.count));
    if (requestImage && item) requestImage->sprite = Plans::GetSprite(*item);
    const Plans::StorageManager* storage = Plans::StorageManager::instance;
    // Without a storage manager the stock counts as 0, so a request for one or more units shows
    // its stock in the warning colour.
    const int stock = storage ? storage->GetInventoryCount(request.id) : 0;
    if (availableCountText) {
        availableCountText->text = std::to_string(stock);
        availableCountText->color = stock < request.count ? kShort : platform::ui::Color::white();
    }
    // One factor is widened to double first, so a large count times a large price cannot overflow
    // an int.
    Show(profitText, Extensions::FormatNumber(static_cast<double>(request.count) * request.pricePerUnit));
}

void TradeUIManager::DisplayPersonnel() {
    const auto* liner = dynamic_cast<const Ships::PassengerShip*>(ship.get());
    // The cast gives null both for no ship and for a ship that carries no passengers; in either
    // case the cards stay untouched.
    if (!liner) return;
    const SpaceStationData* station = SpaceStation::StationData();
    const int guests = station && station->guests ? static_cast<int>(station->guests->size()) : 0;
    const Personnel::PersonnelManager* personnel = Personnel::PersonnelManager::instance;
    const int beds = personnel ? personnel->bedsAvailability : 0;
    Show(beddingText, fmt::format("x {} {}", beds, guests == beds ? Localizations::LocalizationSystem::GetLocalisedValue("FULL") : std::string()));
    // Only the two card lists are rebuilt, as Update repeats this call every guestTransferPeriod
    // while the section is open.
    DestroyAll(shipCards_);
    DestroyAll(stationCards_);
    if (!guestPanelTemplate) return;
    // Builds one card per guest under the given panel, or under this object when that panel is not
    // set, and records it in `cards` so that DestroyAll can remove it later.
    auto fill = [this](const std::vector<Personnel::Guest>& list, const platform::Ref<platform::GameObject>& at,
                       std::vector<platform::Ref<Personnel::GuestPanel>>& cards) {
        platform::GameObject* parent = at ? at.get() : gameObject();
        for (const Personnel::Guest& g : list)
            if (Personnel::GuestPanel* card = platform::Instantiate(guestPanelTemplate, parent)) {
                card->InitGuest(g.name.value_or(""), g.isMale, g.imageIndex, g.mood);
                cards.emplace_back(card);
            }
    };
    fill(liner->guests, shipGuestPanel, shipCards_);
    if (station && station->guests) fill(*station->guests, stationGuestPanel, stationCards_);
}

void TradeUIManager::UpdateTotal() {
    double total = 0;
    for (const auto& row : goodsRows_)
        if (row) total += row->cost;
    // Strictly less, so a total equal to the money can still be bought. Row costs of 120 and 80
    // make 200: with 150 in hand the total turns red and the button goes off, with 200 both stay
    // normal.
    const bool goodsShort = Money() < total;
    if (totalText) {
        totalText->text = Extensions::FormatNumber(total);
        totalText->color = goodsShort ? kShort : platform::ui::Color::white();
    }
    // With an empty hold the button must keep the disabled state set by DisplayShipTrades; a total
    // of 0 would otherwise turn it on.
    if (!goodsRows_.empty()) Enable(buyButton, !goodsShort);
    // Without resource rows, as for a freighter, the resource total and its button are left alone.
    if (resourceRows_.empty()) return;
    double resources = 0;
    for (const auto& row : resourceRows_)
        if (row) resources += static_cast<double>(row->price) * row->amount;
    const bool resourcesShort = Money() < resources;
    if (totalResourceCostText) {
        totalResourceCostText->text = Extensions::FormatNumber(resources);
        totalResourceCostText->color = resourcesShort ? kShort : platform::ui::Color::white();
    }
    Enable(resourceBuyButton, !resourcesShort);
}

void TradeUIManager::Update() {
    const Ships::Ship* s = ship.get();
    // A visitor that has gone, or whose stay is over, has nothing left to trade.
    if (!s || (s->timer && *s->timer <= platform::Clock::Now())) {
        Close();
        // Close has dropped the ship and its rows, so nothing below may run for this visitor.
        return;
    }
    UpdateTotal();
    if (personnelContainer && personnelContainer->activeSelf()) {
        timer -= platform::Time::deltaTime;
        if (timer <= 0) {
            DisplayPersonnel();
            timer = Personnel::PersonnelManager::guestTransferPeriod;
        }
    }
}

void TradeUIManager::BuyClick() {
    std::vector<Plans::InventoryItem> lines;
    for (const auto& ref : goodsRows_) {
        Plans::InventoryItemDisplay* row = ref.get();
        // Leaves out rows with nothing chosen and rows that hold less than the choice. With 30 on
        // offer and 20 chosen, the first click leaves 10; a second click with 20 still chosen
        // skips the row.
        if (!row || row->selected <= 0 || row->count < row->selected) continue;
        lines.emplace_back(row->index, row->selected, static_cast<int>(row->pricePerUnit));
        row->count -= row->selected;
    }
    // When no row qualifies, the click only plays the error sound; storage and station stay
    // unchanged.
    if (lines.empty()) {
        Play("Error");
        return;
    }
    if (Plans::StorageManager* storage = Plans::StorageManager::instance)
        for (Plans::InventoryItem& line : lines) storage->BuyFrom(line);
    // Stock and money reach the files with the next save.
    if (SpaceStation* station = SpaceStation::instance) {
        station->dataChanged = true;
        station->catalogChanged = true;
    }
    Play("Transaction");
}

// Sells the whole requested count or nothing: every condition is tested before storage or ship is
// changed.
void TradeUIManager::SellClick() {
    Ships::Ship* s = ship.get();
    Plans::StorageManager* storage = Plans::StorageManager::instance;
    if (!s || !s->HasRequest() || !storage) return;
    const Plans::InventoryItem& request = s->requestItem;
    const Plans::ItemData* item = CatalogItem(request.id);
    // The sell button stays on while the stock is short, so the stock is compared here, at the
    // moment of the click.
    if (!item || storage->GetInventoryCount(request.id) < request.count) return;
    storage->SellTo(Plans::InventoryItem(request.id, request.count, item->PricePerUnit));
    // `request` refers to this same field, so the sale above has to come first; after this line it
    // would read as id 0 and count 0.
    s->requestItem = Plans::InventoryItem(0, 0);
    Show(requestNameText, "");
    Show(requestCountText, "");
    Show(availableCountText, "");
    Show(profitText, "");
    if (requestImage) requestImage->sprite = {};
    ShowRequestSection(false);
    Enable(sellButton, false);
    if (SpaceStation* station = SpaceStation::instance) {
        station->dataChanged = true;
        station->catalogChanged = true;
    }
    Play("Transaction");
}

// Adds each row's chosen amount to the matching resource and takes its price from the money. For
// 30 units at 4 each, the resource grows by 30 and the money falls by 120. The money is compared
// with the total in UpdateTotal, which switches the button.
void TradeUIManager::BuyResourcesClick() {
    SpaceStation* station = SpaceStation::instance;
    if (!station) return;
    for (const auto& ref : resourceRows_) {
        const ResourceItem* row = ref.get();
        if (!row) continue;
        // Held as a double, so the multiplication by the price below is not done in int.
        const double amount = row->amount;
        switch (row->resourceType) {
            case ResourceTypes::mineral:
                station->SetMineral(station->Mineral() + amount);
                break;
            case ResourceTypes::Gas:
                station->SetGas(station->Gas() + amount);
                break;
            case ResourceTypes::Organic:
                station->SetOrganic(station->Organic() + amount);
                break;
            case ResourceTypes::Radioactive:
                station->SetRadioactive(station->Radioactive() + amount);
                break;
        }
        station->SetMoney(station->Money() - amount * row->price);
        Play("Transaction");
    }
    station->dataChanged = true;
}

void TradeUIManager::DismissShip() {
    // Ends the stay by moving its end to the present. This must precede Close, which drops the
    // reference to the ship.
    if (Ships::Ship* s = ship.get()) s->timer = platform::Clock::Now();
    Close();
}

void TradeUIManager::ClearRows() {
    DestroyAll(goodsRows_);
    DestroyAll(resourceRows_);
    DestroyAll(shipCards_);
    DestroyAll(stationCards_);
}

// Leaves nothing of this visitor behind: rows go first, then the ship, and the panel is hidden
// before the main UI returns. To open it again, `ship` must be set anew.
void TradeUIManager::Close() {
    ClearRows();
    ship = nullptr;
    gameObject()->SetActive(false);
    if (MainUIManager* hub = MainUIManager::instance) hub->ShowMainUI(true);
}

// Folds or unfolds the hold section. The open button shows only while the section is folded, and
// the panel itself stays visible at the smaller height so that the button can be reached.
void TradeUIManager::HideShowHold(bool show) {
    SetShown(holdContent, show);
    if (holdOpenButton) holdOpenButton->gameObject()->SetActive(!show);
    SizeSection(holdPanel, show ? sectionOpenHeight : sectionClosedHeight);
}

void TradeUIManager::HideShowRequest(bool show) {
    SetShown(requestContent, show);
    if (requestOpenButton) requestOpenButton->gameObject()->SetActive(!show);
    // Changes only the height; whether the request panel is visible at all is decided by
    // ShowRequestSection.
    SizeSection(requestPanel, show ? sectionOpenHeight : sectionClosedHeight);
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
