/*
 * Shows the parts of the storage module's model that match the levels of its storage and crafting
 * components. Start and LevelUp both go through Redraw, which hides everything and then turns on
 * what the current record calls for. Damage and repair handling is left to the base class.
 */
#include "station/StorageModule.h"

#include "persistence/records/StationModuleData.h"

namespace com::Kelmora::Farholm::Scripts {

// Higher levels drop the low-numbered units instead of adding more: level 5 shows units 1 to 4,
// level 12 shows 3 and 4, and from level 18 only unit 5 remains.
std::vector<int> StorageModule::StorageUnitsFor(int storageLevel) {
    if (storageLevel < 1) return {};
    if (storageLevel <= 3) return {0, 1, 2, 3, 4};
    if (storageLevel <= 6) return {1, 2, 3, 4};
    if (storageLevel <= 10) return {2, 3, 4};
    if (storageLevel <= 13) return {3, 4};
    if (storageLevel <= 17) return {4};
    return {5};
}

int StorageModule::ComponentLevel(StationAttribyteTypes attribute) const {
    const StationModuleData* data = ModuleData();
    int level = 0;
    // No record or no component list counts as level 0, which leaves both sections hidden.
    if (!data || !data->components) return level;
    for (const auto& component : *data->components)
        if (component.attributeType == attribute) level = component.level;
    return level;
}

void StorageModule::HideAll() {
    for (const auto& section : moduleSections) SetShown(section, false);
    for (const auto& unit : storageUnits) SetShown(unit, false);
}

void StorageModule::ShowStorage() {
    const int storage = ComponentLevel(StationAttribyteTypes::Storage);
    if (storage < 1) return;
    if (!moduleSections.empty()) SetShown(moduleSections[0], true);
    // Unit numbers beyond the bound list are skipped, so a model with fewer than six units still
    // draws.
    for (int unit : StorageUnitsFor(storage))
        if (unit < static_cast<int>(storageUnits.size())) SetShown(storageUnits[unit], true);
}

void StorageModule::ShowCrafting() {
    if (ComponentLevel(StationAttribyteTypes::Crafting) >= 1 && moduleSections.size() > 1)
        SetShown(moduleSections[1], true);
}

void StorageModule::Redraw() {
    // Hiding comes first because the two show steps only turn parts on; without it, units of a
    // former level would stay visible.
    HideAll();
    ShowStorage();
    ShowCrafting();
}

void StorageModule::LevelUp() { Redraw(); }
void StorageModule::ClickDamage() { StationModule::ClickDamage(); }
void StorageModule::ConfirmRepair() { StationModule::ConfirmRepair(); }
void StorageModule::CancelRepair() { StationModule::CancelRepair(); }

void StorageModule::Start() {
    SetNameText();
    Redraw();
    StopDamageSmokeParticles();
}

void StorageModule::Update() { DisplayDamagePanel(); }

}  // namespace com::Kelmora::Farholm::Scripts
