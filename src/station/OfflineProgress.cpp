// The station's reckoning of the time the game was closed: the capped yield of the drones that were
// out mining and of the agriculture hub, and the repair of ship records left on finished runs.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "platform/clock/Clock.h"
#include "platform/io/Debug.h"
#include "platform/util/Numbers.h"
#include "ships/mining/MiningDrone.h"
#include "station/OfflineDisplay.h"
#include "station/SpaceStation.h"

namespace com::Kelmora::Farholm::Scripts {

namespace {

// Sums of yields stay within what the counters hold, however long the game was closed.
int SaturatingAdd(int a, int64_t b) {
    return static_cast<int>(std::clamp<int64_t>(a + b, 0, std::numeric_limits<int>::max()));
}

}  // namespace

void SpaceStation::GetOfflineResources() {
    const Saves::SaveData* data = SaveSystem::data ? &*SaveSystem::data : nullptr;
    if (!data || data->lastLoggedDate.Year() < 1900) return;

    // A clock set back before the last quit counts as no time away, never as negative yields.
    const double away = (platform::Clock::Now() - data->lastLoggedDate).TotalMinutes();
    offlineMinutes = std::clamp(away, 0.0, static_cast<double>(std::max(totalOfflineMinutes, 0)));

    // A mining drone's rate as the fleet would build one now: kind level, components, drone control.
    Ships::MiningDrone probe;
    float rate = probe.GetDamageModifier();
    if (rate == 0) rate = 20;

    SpaceStationData* station = StationData();
    if (station && station->shipList) {
        for (Ships::ShipData& record : *station->shipList) {
            // A drone away on a run was not mining.
            if (record.shipType != Ships::ShipType::MiningDrone || !record.isActive || record.isAssigned) continue;
            const int64_t yield = platform::RoundHalfEven(rate * static_cast<float>(offlineMinutes));
            if (record.surveyType == static_cast<int>(Ships::SurveyTypes::Gas)) {
                offlineGas = SaturatingAdd(offlineGas, yield);
                SetGas(Gas() + static_cast<double>(yield));
            } else if (record.surveyType == static_cast<int>(Ships::SurveyTypes::Mineral)) {
                offlineMinerals = SaturatingAdd(offlineMinerals, yield);
                SetMineral(Mineral() + static_cast<double>(yield));
            }
            record.isActive = false;
        }
    }
    if (GetModuleData(StationModuleTypes::AgricultureHub)) {
        offlineOrganic = SaturatingAdd(0, platform::RoundHalfEven(offlineMinutes * 10));
        SetOrganic(Organic() + offlineOrganic);
    }
    if ((offlineMinerals > 0 || offlineGas > 0 || offlineOrganic > 0) && OfflineDisplay::instance)
        OfflineDisplay::instance->InitOfflineDisplay(offlineMinerals, offlineGas, offlineOrganic, offlineMinutes);
}

void SpaceStation::CorrectOrphanedAssignedShips() {
    SpaceStationData* station = StationData();
    if (!station || !station->shipList) return;
    std::set<int32_t> running;
    if (station->currentExpeditions)
        for (const auto& run : *station->currentExpeditions) running.insert(run.id);
    if (!running.empty()) platform::Debug::Log("Removing orphaned ships from expeditions.");
    bool repaired = false;
    for (Ships::ShipData& record : *station->shipList) {
        if (!record.expeditionId || running.contains(*record.expeditionId)) continue;
        record.expeditionId.reset();
        record.isActive = false;
        record.isAssigned = false;
        repaired = true;
    }
    if (repaired) dataChanged = true;
}

}  // namespace com::Kelmora::Farholm::Scripts
