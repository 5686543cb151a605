#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "persistence/records/GlobalEnums.h"
#include "persistence/records/ResearchEnums.h"
#include "platform/clock/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace com::Kelmora::Farholm::Scripts {

struct SpaceStationData;
struct StationModuleData;
class StationModule;

namespace StationComponents {
struct ModuleComponentData;
}

// The station view's centre: the front for the player's resources, the owner of the two dirty flags
// through which every change reaches the save files, the start-up of the view, and the operations on the
// station's modules and their components.
//
// Resources live in the save record, never here: money and crystals in the player's record, everything
// else in the selected station's record. The getters read 0 while nothing is loaded; every setter stores
// a negative value as 0. Setters do not raise dataChanged; whoever changes a resource does.
class SpaceStation : public platform::Component {
public:
    static inline SpaceStation* instance = nullptr;
    // Trade price factor.
    static inline float markup = 1.15f;

    // Parent of the module objects.
    platform::Ref<platform::GameObject> structure;
    // One module template per StationModuleTypes value, in that order.
    std::vector<platform::Template<StationModule>> stationModules;

    bool dataChanged = false;
    bool catalogChanged = false;
    // Height of the lowest module's bottom connection; the camera stays above it.
    float bottomY = 0;

    double offlineMinutes = 0;
    int offlineMinerals = 0;
    int offlineGas = 0;
    int offlineOrganic = 0;
    int totalOfflineMinutes = 0;

    // --- Resources -----------------------------------------------------------------------------------
    double Money() const;
    void SetMoney(double value);
    double Crystal() const;
    void SetCrystal(double value);
    double Mineral() const;
    void SetMineral(double value);
    double Gas() const;
    void SetGas(double value);
    double Organic() const;
    void SetOrganic(double value);
    double Radioactive() const;
    void SetRadioactive(double value);

    int Argon() const;
    void SetArgon(int value);
    int Xenon() const;
    void SetXenon(int value);
    int Radon() const;
    void SetRadon(int value);
    int Aluminum() const;
    void SetAluminum(int value);
    int Copper() const;
    void SetCopper(int value);
    int Silver() const;
    void SetSilver(int value);
    int Gold() const;
    void SetGold(int value);
    int Platinum() const;
    void SetPlatinum(int value);
    int Titanium() const;
    void SetTitanium(int value);
    int Palladium() const;
    void SetPalladium(int value);
    int Plutonium() const;
    void SetPlutonium(int value);

    int Blueprints() const;
    void SetBlueprints(int value);
    int Goldprints() const;
    void SetGoldprints(int value);

    // The stored cap shown beside the radioactive stock; nothing clamps a stock to it.
    double GetMaxResource() const;

    // --- Start-up ------------------------------------------------------------------------------------
    void Load();
    void InitSpaceStation();
    void InitStarSystem();
    void InitDroneData();
    void CheckForUnlockedResearch();
    void CheckResearch(StationModuleTypes moduleType);
    // Credits the rewards claimed in the welcome scene, the last step of the start.
    void ProcessPendingRewards();
    // What the mining drones and the agriculture hub gathered while the game was closed (OfflineProgress).
    void GetOfflineResources();
    // Frees ship records that name a run no longer running (OfflineProgress).
    void CorrectOrphanedAssignedShips();

    // --- Modules -------------------------------------------------------------------------------------
    // Orders (level 0) or places (level above 0) a module of a kind the station does not have yet.
    // Returns the index of the last record, whichever kind it is.
    int AddModule(StationModuleTypes type, int level);
    // Null when the station has no module of that kind. The pointer is good until the module list
    // changes (AddModule) or the save is loaded again; look it up again rather than keeping it.
    StationModuleData* GetModuleData(StationModuleTypes type) const;
    StationModule* GetSationModule(StationModuleTypes type) const;
    // Rebuilds the whole stack of module objects from the records.
    void ShowModules();
    // Places the object of a module that has just been built.
    void ShowNewModule(StationModuleTypes type);
    // `damage` is a change of integrity in points, negative for a hit; armour and shielding absorb part.
    void UpdateStationModuleIntegrity(int index, float damage);
    StationModuleData* GetNextDamagedModule() const;
    void SetModuleUpgradeTime(StationModuleTypes type, platform::DateTime time);
    void CompleteModuleUpgrade(StationModuleTypes type);

    // --- Components and attributes -------------------------------------------------------------------
    // Sum of the levels of every component of that attribute, raised by a tenth per worker on board.
    // Several services read these every frame, so the levels are kept between changes: they are
    // worked out again whenever dataChanged is raised or another station record is selected.
    float GetStationAttributeLevel(StationAttribyteTypes type) const;
    void UpdateModuleComponentLevel(StationModuleTypes moduleType, StationAttribyteTypes attribute,
                                    int level);
    // Returns the component's new worker count (0 when there is no such component).
    int AssignWorkersToComponent(StationModuleTypes moduleType, StationAttribyteTypes attribute, int delta);
    int GetAssignedWorkerCount() const;
    void LoadComponents(StationModuleTypes type);
    void ReloadAllComponents();
    void LoadCommandCenterComponents();
    void LoadDroneControlModuleComponents();
    void LoadIndustrialModuleComponents();
    void LoadAgricultureHubComponents();
    void LoadHabitationModuleComponents();
    void LoadPowerModuleComponents();

    // Whether the research topic is done; the research panel's answer (ResearchUIManager).
    static bool IsResearched(Research::ResearchTypes type);
    // The first component of that attribute in a module record, or null.
    static StationComponents::ModuleComponentData* FindComponent(StationModuleData& module,
                                                                 StationAttribyteTypes attribute);
    // The selected station's record, or null.
    static SpaceStationData* StationData();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(Fields& out) const override;

private:
    // Repairs what a damaged or hostile save can hold before anything reads it.
    void SanitizeRecord();
    // Adds the module's components its research allows and takes out those it does not.
    void LoadComponentSet(StationModuleTypes type);

    static constexpr size_t kAttributeKinds = static_cast<size_t>(StationAttribyteTypes::FleetControl) + 1;
    struct AttributeLevels {
        const SpaceStationData* station = nullptr;
        std::array<float, kAttributeKinds> level{};
    };
    static AttributeLevels WorkOutAttributeLevels(const SpaceStationData& station);
    // Kept only while dataChanged is down: a change raises it before anyone reads again, and while it
    // is up every read works the levels out afresh.
    mutable std::optional<AttributeLevels> attributeLevels_;
};

}  // namespace com::Kelmora::Farholm::Scripts
