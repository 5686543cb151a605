#include "fabrication/FabricationManager.h"

#include <algorithm>
#include <set>
#include <string>

#include "fabrication/StockMath.h"
#include "fabrication/StorageManager.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/StationModuleData.h"
#include "platform/util/Numbers.h"
#include "station/SpaceStation.h"
#include "ui/AudioManager.h"

namespace com::Kelmora::Farholm::Scripts::Plans {

void FabricationManager::Awake() {
    if (!instance) instance = this;
}

void FabricationManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

ItemData* FabricationManager::GetCatalogItem(int id) {
    auto it = std::find_if(catalog.begin(), catalog.end(), [id](const ItemData& i) { return i.Id == id; });
    return it == catalog.end() ? nullptr : &*it;
}

void FabricationManager::UpdateCatalogItem(const ItemData& item, int count) {
    ItemData* catalogItem = GetCatalogItem(item.Id);
    if (!catalogItem) return;
    catalogItem->Count = AddStock(catalogItem->Count, count);
    catalogItem->ProgressCount = AddStock(catalogItem->ProgressCount, 1);
    if (catalogItem->ProgressCount >= catalogItem->NextLevelCount) {
        catalogItem->LevelUp();
        CheckForItemDisplay(catalogItem);
        BuildVisibleCatalog();
        if (SpaceStation* station = SpaceStation::instance) station->SetBlueprints(station->Blueprints() + 1);
    }
}

void FabricationManager::CheckForItemDisplay(const ItemData* item) {
    for (ItemData& candidate : catalog) {
        if (candidate.IsDisplayed) continue;
        if (item ? CheckItemUnlockRequirements(candidate, *item) : candidate.RequiredItemId == -1)
            candidate.IsDisplayed = true;
    }
}

bool FabricationManager::CheckItemUnlockRequirements(const ItemData& data,
                                                     const ItemData& catalogItem) const {
    if (data.RequiredItemId != catalogItem.Id || catalogItem.ItemLevel != data.RequiredItemLevel)
        return false;
    const SpaceStation* station = SpaceStation::instance;
    // The item's required level caps the station's level here: a station already past it does not
    // reveal the item.
    if (data.FabricationModuleLevelRequired > 0) {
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
    for (ItemData& item : VisibleCatalog)
        if (item.Id == id) item.IsUnlocked = true;
    if (SpaceStation* station = SpaceStation::instance) station->catalogChanged = true;
}

void FabricationManager::BuildDisplay() {
    catalog = SaveSystem::LoadCatalog();
    VisibleCatalog.clear();
    CheckForItemDisplay(nullptr);
    BuildVisibleCatalog();
}

void FabricationManager::ShowStorage() {
    if (AudioManager* audio = AudioManager::instance) audio->Play("Select");
    if (storageUI) storageUI->SetActive(true);
    if (fabricationUI) fabricationUI->SetActive(false);
    if (StorageManager* storage = StorageManager::instance) storage->LoadStorage();
}

void FabricationManager::Describe(Fields& out) const {
    int stocked = 0;
    for (const ItemData& item : catalog)
        if (item.Count > 0) ++stocked;
    out.emplace_back("catalog", std::to_string(catalog.size()));
    out.emplace_back("visible", std::to_string(VisibleCatalog.size()));
    out.emplace_back("stocked", std::to_string(stocked));
}

}  // namespace com::Kelmora::Farholm::Scripts::Plans
