/*
 * Holds the item catalog and the crafting queue, and carries an item from order to stock and on to
 * its next level. BuildDisplay has to come first: it loads the catalog, decides which items show
 * and builds their cards, and lookups by Id search that catalog. AddToBuildQueue makes an entry,
 * Update ticks the entries, and a due one calls AddToStorage, which adds the stock, may level the
 * item up and reveal others, and rolls for prints. Queue and cards are read from their panels'
 * children, so no second list has to be kept in step.
 */
#include "fabrication/FabricationManager.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "fabrication/BuildQueueIcon.h"
#include "fabrication/FabricationItemManager.h"
#include "fabrication/StockMath.h"
#include "fabrication/StorageManager.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/io/Debug.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/Random.h"
#include "research/PerkManager.h"
#include "station/DrydockModule.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/StationModuleData.h"
#include "platform/util/Numbers.h"
#include "station/SpaceStation.h"
#include "ui/AudioManager.h"
#include "ui/MainUIManager.h"

namespace com::Kelmora::Farholm::Scripts::Plans {

void FabricationManager::Awake() {
    if (instance) return;
    instance = this;
    // Saves write the queue on screen; from here on this service's entries are that queue.
    platform::Ref<FabricationManager> self = this;
    // The function holds a Ref and tests it before use, so it gives an empty list once the manager
    // is gone.
    SaveSystem::buildQueueSource = [self] {
        std::vector<BuildQueueData> list;
        if (self)
            for (const BuildQueueIcon* entry : self->QueueEntries()) list.push_back({entry->itemId, entry->timeToComplete});
        return list;
    };
}

void FabricationManager::Start() {
    // AddToStorage derives the chance from the count of misses, so the two start together: no
    // misses, one base chance.
    blueprintCheck = baseBlueprintCheck;
    blueprintMisses_ = 0;
}

void FabricationManager::OnDestroy() {
    // Awake leaves the first manager in charge, so a second one being destroyed must not take away
    // the first one's queue from the saves.
    if (instance != this) return;
    instance = nullptr;
    SaveSystem::buildQueueSource = nullptr;
}

// QueueEntries returns a list of its own, so an entry that destroys itself in Tick does not
// disturb this loop.
void FabricationManager::Update() {
    // The entries sit in the overlay, which full-screen panels hide; the queue runs on regardless.
    for (BuildQueueIcon* entry : QueueEntries()) entry->Tick();
}

// The pointer leads into the catalog itself: writing through it changes the real item, and it is
// no longer valid once BuildDisplay has replaced the vector. Null for an unknown Id.
ItemData* FabricationManager::GetCatalogItem(int id) {
    auto it = std::find_if(catalog.begin(), catalog.end(), [id](const ItemData& i) { return i.Id == id; });
    return it == catalog.end() ? nullptr : &*it;
}

void FabricationManager::UpdateCatalogItem(const ItemData& item, int count) {
    ItemData* catalogItem = GetCatalogItem(item.Id);
    if (!catalogItem) return;
    catalogItem->Count = AddStock(catalogItem->Count, count);
    catalogItem->ProgressCount = AddStock(catalogItem->ProgressCount, 1);
    // A new level can reveal items that wait for this one, so the order counts: mark them, copy
    // the marked ones into the visible list, then make buttons and cards from that list.
    if (catalogItem->ProgressCount >= catalogItem->NextLevelCount) {
        catalogItem->LevelUp();
        CheckForItemDisplay(catalogItem);
        BuildVisibleCatalog();
        DisplayCategoryButtons();
        BuildFabricationList(-1);
        if (SpaceStation* station = SpaceStation::instance) {
            // A level-up pays one blueprint, on top of whatever the roll in AddToStorage gives.
            station->SetBlueprints(station->Blueprints() + 1);
            station->dataChanged = true;
        }
    }
    // Needed without a level-up too, since stock and progress have changed either way.
    UpdateFabricationItemCard(*catalogItem);
}

// Without an item this marks the starting ones, whose RequiredItemId is -1; with one it marks
// those that the item's present level reveals. Marks are added and not taken back, so an item once
// shown stays shown.
void FabricationManager::CheckForItemDisplay(const ItemData* item) {
    for (ItemData& candidate : catalog) {
        if (candidate.IsDisplayed) continue;
        if (item ? CheckItemUnlockRequirements(candidate, *item) : candidate.RequiredItemId == -1)
            candidate.IsDisplayed = true;
    }
}

bool FabricationManager::CheckItemUnlockRequirements(const ItemData& data,
                                                     const ItemData& catalogItem) const {
    // The level has to match exactly: an item waiting for level 5 is revealed as its required item
    // reaches 5, not at 6, so this test has to run at the level-up itself.
    if (data.RequiredItemId != catalogItem.Id || catalogItem.ItemLevel != data.RequiredItemLevel)
        return false;
    const SpaceStation* station = SpaceStation::instance;
    // The item's required level caps the station's level here: a station already past it does not
    // reveal the item.
    if (data.FabricationModuleLevelRequired > 0) {
        // Floored before comparing: a crafting level of 3.7 counts as 3, so an item asking for 3
        // passes and one asking for 2 does not.
        int crafting =
            station ? platform::FloorToInt(station->GetStationAttributeLevel(StationAttribyteTypes::Crafting))
                    : 0;
        if (data.FabricationModuleLevelRequired < crafting) return false;
    }
    if (data.DrydockLevelRequired > 0 && station) {
        if (const StationModuleData* drydock = station->GetModuleData(StationModuleTypes::Drydock))
            if (data.DrydockLevelRequired < drydock->moduleLevel) return false;
    }
    return true;
}

// The visible list holds copies in catalog order, so a later change to a catalog item does not
// reach them until the next call. NextLevelCount is worked out on the catalog item before it is
// copied, which gives both the same figure. True when an Id shows that the previous list lacked.
bool FabricationManager::BuildVisibleCatalog() {
    std::set<int> before;
    for (const ItemData& item : VisibleCatalog) before.insert(item.Id);
    bool added = false;
    VisibleCatalog.clear();
    for (ItemData& item : catalog) {
        if (!item.IsDisplayed) continue;
        item.NextLevelCount = item.CalculateNextLevelCount();
        VisibleCatalog.push_back(item);
        if (!before.count(item.Id)) added = true;
    }
    return added;
}

void FabricationManager::UnlockItem(int id) {
    if (ItemData* item = GetCatalogItem(id)) item->IsUnlocked = true;
    // The visible list holds copies and is not rebuilt here, so the mark is set in both places.
    for (ItemData& item : VisibleCatalog)
        if (item.Id == id) item.IsUnlocked = true;
    if (SpaceStation* station = SpaceStation::instance) station->catalogChanged = true;
}

namespace {

// A damaged or hand-edited catalog loads as far as it makes sense: the first item of an Id wins, levels
// stay within 0 to 20, and no amount, price or stock is negative.
void SanitizeCatalog(std::vector<ItemData>& catalog) {
    std::set<int> seen;
    std::vector<ItemData> kept;
    kept.reserve(catalog.size());
    for (ItemData& item : catalog) {
        // insert reports in `second` whether the Id was new, so a repeat is dropped before it
        // reaches the kept items.
        if (!seen.insert(item.Id).second) {
            platform::Debug::Log("Catalog: a second item with Id " + std::to_string(item.Id) + " (" + item.ItemName +
                                 ") is left out");
            continue;
        }
        if (item.ItemLevel < 0 || item.ItemLevel > ItemData::MaxLevel) {
            platform::Debug::Log("Catalog: item " + std::to_string(item.Id) + " had level " +
                                 std::to_string(item.ItemLevel) + "; kept within 0 to 20");
            item.ItemLevel = std::clamp(item.ItemLevel, 0, ItemData::MaxLevel);
        }
        // One flag for all the amounts, so an item with several negative ones is logged once.
        bool negative = false;
        for (int32_t* amount : {&item.MineralAmount, &item.GasAmount, &item.OrganicAmount, &item.RadioactiveAmount,
                                &item.PricePerUnit, &item.Count, &item.ProgressCount, &item.BuildTimeInSeconds,
                                &item.BuldTimeInSeconds}) {
            if (*amount < 0) {
                *amount = 0;
                negative = true;
            }
        }
        if (negative)
            platform::Debug::Log("Catalog: item " + std::to_string(item.Id) + " had negative amounts; read as 0");
        kept.push_back(std::move(item));
    }
    catalog = std::move(kept);
}

}  // namespace

void FabricationManager::BuildDisplay() {
    catalog = SaveSystem::LoadCatalog();
    SanitizeCatalog(catalog);
    VisibleCatalog.clear();
    // The starting items have to be marked before the visible list is copied from the catalog.
    // Items loaded as already displayed keep their mark.
    CheckForItemDisplay(nullptr);
    BuildVisibleCatalog();
    DisplayCategoryButtons();
    BuildFabricationList(-1);
}

float FabricationManager::GetCraftingComponentLevel() const {
    const SpaceStation* station = SpaceStation::instance;
    const float crafting = station ? station->GetStationAttributeLevel(StationAttribyteTypes::Crafting) : 0;
    // A crafting level of 3 gives 1 + 1.5 = 2.5; without a station the result is 1, so there is at
    // least one slot.
    return std::max(1.0f, 1 + 0.5f * crafting);
}

// Gives the slots still free, not the number of units queued: a level of 2.5 makes 2 slots, and
// one entry leaves 1. The result is 0 when the queue is full and negative when it holds more than
// its slots, which is why ItemClick asks for at least 1.
int FabricationManager::GetBuildQueueLength() const {
    const double slots = std::floor(static_cast<double>(GetCraftingComponentLevel()));
    // Counted in place: the open build panel asks every frame.
    size_t queued = 0;
    if (buildQueuePanel)
        for (const auto& child : buildQueuePanel->children())
            if (!child->destroyed() && child->GetComponent<BuildQueueIcon>()) ++queued;
    const double free = slots - static_cast<double>(queued);
    // Clamped while still a double, because converting one outside int's range is undefined.
    return static_cast<int>(std::clamp(free, -1e9, 1e9));
}

// The entries come in the order of the panel's children, and that place is the index
// ReduceCraftTimeToZero takes. Children marked destroyed are left out, so a booked entry is
// neither ticked again nor written to a save.
std::vector<BuildQueueIcon*> FabricationManager::QueueEntries() const {
    std::vector<BuildQueueIcon*> entries;
    if (!buildQueuePanel) return entries;
    for (const auto& child : buildQueuePanel->children()) {
        if (child->destroyed()) continue;
        if (auto* entry = child->GetComponent<BuildQueueIcon>()) entries.push_back(entry);
    }
    return entries;
}

std::vector<FabricationItemManager*> FabricationManager::Cards() const {
    std::vector<FabricationItemManager*> cards;
    if (!fabricationItemPanel) return cards;
    for (const auto& child : fabricationItemPanel->children()) {
        if (child->destroyed()) continue;
        if (auto* card = child->GetComponent<FabricationItemManager>()) cards.push_back(card);
    }
    return cards;
}

void FabricationManager::BuildFabricationList(int category) {
    // Cards passes over destroyed children, so from here on the old cards are out of reach of
    // UpdateFabricationItemCard.
    for (FabricationItemManager* card : Cards()) card->Remove();
    float width = 0;
    // Ids first: a card's set-up may touch the catalog, never the visible list, but stay safe.
    std::vector<std::pair<int, int>> shown;
    for (const ItemData& item : VisibleCatalog) {
        width += CardWidth;
        // -1 stands for all categories.
        if (category == -1 || category == item.Category) shown.emplace_back(item.Id, item.Category);
    }
    contentWidth_ = width;
    if (!fabricationItemPanel) return;
    if (fabricationItemTemplate)
        for (auto [id, ignored] : shown)
            if (FabricationItemManager* card = platform::Instantiate(fabricationItemTemplate, fabricationItemPanel.get()))
                card->InitItem(id);
    auto* rect = platform::ui::RectTransform::Of(fabricationItemPanel.get());
    rect->sizeDelta = {width, rect->sizeDelta.y};
}

void FabricationManager::DisplayCategoryButtons() {
    // An item's Category is the place of its button in the list. Items with a category outside the
    // list are not counted, and a button without a visible item is hidden.
    std::vector<int> counts(categoryButtons.size(), 0);
    for (const ItemData& item : VisibleCatalog)
        if (item.Category >= 0 && item.Category < static_cast<int>(counts.size())) ++counts[static_cast<size_t>(item.Category)];
    for (size_t i = 0; i < categoryButtons.size(); ++i)
        if (categoryButtons[i]) categoryButtons[i]->SetActive(counts[i] > 0);
}

void FabricationManager::AddToBuildQueue(const ItemData& item, std::optional<platform::DateTime> timeToComplete) {
    // The due time goes into this copy, so the catalog item is left as it was.
    ItemData copy = ItemData::QueueCopy(item);
    // A given time is kept as it stands, so a loaded order is still due when it was before. A new
    // order gets its time from the crafting speed perk, taken as 0 without a perk manager.
    if (timeToComplete) {
        copy.CompletedTime = *timeToComplete;
    } else {
        const Perks::PerkManager* perks = Perks::PerkManager::instance;
        copy.SetCompletedTime(perks ? perks->GetPerk(Perks::PerkType::CraftingSpeedIncrease) : 0);
    }
    SpaceStation* station = SpaceStation::instance;
    // An item of category 6 also goes to the drydock's queue while that is open; its entry in the
    // crafting queue is made either way.
    if (copy.Category == 6 && station && station->GetModuleData(StationModuleTypes::Drydock)) {
        auto* drydock = dynamic_cast<DrydockModule*>(station->GetSationModule(StationModuleTypes::Drydock));
        if (drydock && drydock->IsQueueOpen()) drydock->AddToBuildQueue(copy);
    }
    if (buildQueuePanel && buildQueueItemTemplate)
        if (BuildQueueIcon* entry = platform::Instantiate(buildQueueItemTemplate, buildQueuePanel.get()))
            entry->InitBuildQueueItem(copy);
    if (station) station->dataChanged = true;
}

void FabricationManager::AddToStorage(int id, int count) {
    // A reward of none of an item is no booking: no stock, no progress and no roll for a blueprint.
    if (count <= 0) return;
    if (StorageManager* storage = StorageManager::instance) storage->StorageIn(id, count);
    // The catalog item has a stock figure of its own, so it is told of the units as well as the
    // storage.
    if (ItemData* item = GetCatalogItem(id)) UpdateCatalogItem(*item, count);
    SpaceStation* station = SpaceStation::instance;
    if (!station) return;
    station->catalogChanged = true;
    station->dataChanged = true;
    // One draw serves both prizes. With a base of 0.05, three misses in a row make the blueprint
    // chance 0.2: a draw of 0.15 then wins a blueprint, and one of 0.003 wins a goldprint too.
    const float r = platform::Random::value();
    // Counted rather than summed, so the twentieth miss of 0.05 makes the chance exactly certain.
    if (blueprintCheck >= 1 || r < blueprintCheck) {
        station->SetBlueprints(station->Blueprints() + 1);
        blueprintMisses_ = 0;
    } else {
        ++blueprintMisses_;
    }
    // The count is already up to date here, so a win brings the chance back to the base and a miss
    // adds one more base to it.
    blueprintCheck = baseBlueprintCheck * static_cast<float>(blueprintMisses_ + 1);
    if (r < 0.005f) station->SetGoldprints(station->Goldprints() + 1);
}

// Books nothing itself: the entry's own Tick does that once the clock has passed the new due time.
// The index holds for the queue as it stands now, so it must be looked up just before the call;
// one out of range is ignored.
void FabricationManager::ReduceCraftTimeToZero(int index) {
    const std::vector<BuildQueueIcon*> entries = QueueEntries();
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    entries[static_cast<size_t>(index)]->timeToComplete = platform::Clock::Now();
}

// The catalog has to be loaded first, or no order would find its item. The orders join whatever is
// queued already, without a test for free slots.
void FabricationManager::LoadBuildQueueItems(const std::vector<BuildQueueData>& list) {
    for (const BuildQueueData& saved : list) {
        if (const ItemData* item = GetCatalogItem(saved.itemId)) {
            AddToBuildQueue(*item, saved.completedTime);
        } else {
            platform::Debug::Log("Dropped a crafting order for item " + std::to_string(saved.itemId) +
                                 ", which is no longer in the catalog");
        }
    }
}

// InitItem reads the catalog again by Id, so the argument serves to pick the card and not as the
// source of its figures.
void FabricationManager::UpdateFabricationItemCard(const ItemData& item) {
    for (FabricationItemManager* card : Cards())
        if (card->index == item.Id) card->InitItem(item.Id);
}

void FabricationManager::ShowStorage() {
    if (AudioManager* audio = AudioManager::instance) audio->Play("Select");
    // The storage view fills the screen: the overlay goes while it is up, or its buttons would lie
    // over the tiles and take their taps.
    if (UIs::MainUIManager* hub = UIs::MainUIManager::instance) hub->ShowMainUI(false);
    if (storageUI) storageUI->SetActive(true);
    if (fabricationUI) fabricationUI->SetActive(false);
    if (StorageManager* storage = StorageManager::instance) storage->LoadStorage();
}

void FabricationManager::Describe(Fields& out) const {
    // Counts kinds of item, not units: 3 of one and none of another make 1.
    int stocked = 0;
    for (const ItemData& item : catalog)
        if (item.Count > 0) ++stocked;
    out.emplace_back("catalog", std::to_string(catalog.size()));
    out.emplace_back("visible", std::to_string(VisibleCatalog.size()));
    out.emplace_back("stocked", std::to_string(stocked));
    out.emplace_back("queued", std::to_string(QueueEntries().size()));
    out.emplace_back("blueprintCheck", std::to_string(blueprintCheck));
}

}  // namespace com::Kelmora::Farholm::Scripts::Plans
