/*
 * Shows the habitation rings for the module's level and settles guest payments and station upkeep
 * at a fixed interval. Start copies the level from the record, shows the rings and sets the first
 * due time; Update turns the module and, once that time has passed, passes the personnel service's
 * amounts to ProcessGuests. ProcessGuests changes the station's stocks and sets the next due time.
 * RingCount works on the copied level, so the copy has to come before the rings are shown.
 */
#include "station/HabitationModule.h"

#include <algorithm>

#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/clock/Clock.h"
#include "platform/core/Time.h"
#include "station/SpaceStation.h"
#include "station/Timer.h"
#include "traffic/PersonnelManager.h"

namespace com::Kelmora::Farholm::Scripts {

// Rises in a straight line from 1.5 to 5: a mood of 3.25 gives 1.75 / 3.5 = 0.5, and anything
// above 5 is held at 1.
double HabitationModule::PaymentShare(float mood) {
    // Written as a negated comparison so that a NaN mood also pays nothing.
    if (!(mood >= 1.5f)) return 0;
    return std::min((static_cast<double>(mood) - 1.5) / 3.5, 1.0);
}

// The steps are at 6, 12 and 16, and every lower level, 0 included, still shows one ring.
int HabitationModule::RingCount(int ringLevel) {
    if (ringLevel >= 16) return 4;
    if (ringLevel >= 12) return 3;
    if (ringLevel >= 6) return 2;
    return 1;
}

void HabitationModule::ShowRings() {
    // All rings are hidden first, so a lower level than before also shows correctly.
    for (const auto& ring : modules) SetShown(ring, false);
    const int count = RingCount(level);
    for (size_t i = 0; i < modules.size() && static_cast<int>(i) < count; ++i) SetShown(modules[i], true);
}

void HabitationModule::CopyLevelFromRecord() {
    // Without a record the level keeps the value it had.
    if (const StationModuleData* data = ModuleData()) level = data->moduleLevel;
}

HabitationModule::Settlement HabitationModule::CurrentSettlement() const {
    // The personnel service works out the payments and the upkeep from the guests' services; a scene
    // without one has guests that pay nothing and cost nothing.
    const Personnel::PersonnelManager* personnel = Personnel::PersonnelManager::instance;
    if (!personnel) return {};
    return {personnel->moneyPaid, personnel->gasAmount, personnel->organicAmount, personnel->mineralAmount};
}

void HabitationModule::ProcessGuests(const Settlement& amounts) {
    SpaceStation* station = SpaceStation::instance;
    SpaceStationData* record = SpaceStation::StationData();
    if (station && record) {
        // Remembered so that the end of the settlement can tell whether any stock really moved.
        const double moneyBefore = station->Money();
        const double gasBefore = station->Gas();
        const double organicBefore = station->Organic();
        const double mineralBefore = station->Mineral();
        if (record->guests) {
            // Each guest pays a share of the same full amount: with moneyPaid at 100, a mood of
            // 3.25 adds 50 and a mood of 1 adds nothing.
            for (const auto& guest : *record->guests)
                station->SetMoney(station->Money() + PaymentShare(guest.mood) * amounts.moneyPaid);
        }
        // A charge is taken whole or not at all: a stock of 5 against a charge of 8 stays at 5,
        // while a stock of exactly 8 goes to 0.
        if (station->Gas() >= amounts.gasAmount) station->SetGas(station->Gas() - amounts.gasAmount);
        if (station->Organic() >= amounts.organicAmount)
            station->SetOrganic(station->Organic() - amounts.organicAmount);
        if (station->Mineral() >= amounts.mineralAmount)
            station->SetMineral(station->Mineral() - amounts.mineralAmount);
        // Earnings and upkeep are saved with the next frame rather than whenever something else changes.
        if (station->Money() != moneyBefore || station->Gas() != gasBefore ||
            station->Organic() != organicBefore || station->Mineral() != mineralBefore)
            station->dataChanged = true;
    }
    // Set even without a station or record, or Update would settle again on every frame. It counts
    // from now and not from the missed due time, so a long pause leads to one settlement, not
    // several.
    nextGuestProcessTime = Timer::SecondsFromNow(guestTimer);
}

void HabitationModule::LevelUp() {
    // The rings follow the new level at once instead of after the next start.
    CopyLevelFromRecord();
    ShowRings();
}

void HabitationModule::ClickDamage() { StationModule::ClickDamage(); }
void HabitationModule::ConfirmRepair() { StationModule::ConfirmRepair(); }
void HabitationModule::CancelRepair() { StationModule::CancelRepair(); }

void HabitationModule::Start() {
    CopyLevelFromRecord();
    ShowRings();
    StopDamageSmokeParticles();
    InitModule();
    // The first settlement comes a full period after the start, not on the first frame.
    nextGuestProcessTime = Timer::SecondsFromNow(guestTimer);
}

void HabitationModule::Update() {
    DisplayDamagePanel();
    // Scaled by the frame time, so the turning speed does not depend on the frame rate.
    transform()->Rotate(platform::vec3::up, 2.0f * platform::Time::deltaTime);
    if (platform::Clock::Now() > nextGuestProcessTime) ProcessGuests(CurrentSettlement());
}

}  // namespace com::Kelmora::Farholm::Scripts
