#pragma once

#include <vector>

#include "station/StationModule.h"

namespace com::Kelmora::Farholm::Scripts {

// The industrial module: a storage section whose units follow the storage level and a crafting
// section that appears with the first crafting level.
class StorageModule : public StationModule {
public:
    std::vector<platform::Ref<platform::GameObject>> moduleSections;  // 0 storage, 1 crafting
    std::vector<platform::Ref<platform::GameObject>> storageUnits;    // 6

    // The storage units a storage level shows; none below level 1.
    static std::vector<int> StorageUnitsFor(int storageLevel);

    void HideAll();
    void ShowStorage();
    void ShowCrafting();

    void LevelUp() override;
    void ClickDamage() override;
    void ConfirmRepair() override;
    void CancelRepair() override;
    void Start() override;
    void Update() override;

private:
    // The level of the industrial module's component of that attribute (the last one if several).
    int ComponentLevel(StationAttribyteTypes attribute) const;
    void Redraw();
};

}  // namespace com::Kelmora::Farholm::Scripts
