/*
 * Moves guests between a docked liner and the station's record, at most one each time guestTimer
 * runs out. It begins by unloading and turns to boarding once the beds are taken; nothing here
 * turns it back. The machine calls Start, Execute and Exit, so the trade entry opened in Start is
 * closed by whichever switch ends the state, including the one in Depart.
 */
#include "ships/visitors/TransferGuests.h"

#include <algorithm>

#include "persistence/records/SpaceStationData.h"
#include "platform/clock/Clock.h"
#include "platform/core/Time.h"
#include "ships/states/RotateTo.h"
#include "ships/states/StateMachine.h"
#include "ships/visitors/PassengerShip.h"
#include "ships/visitors/VisitorStay.h"
#include "station/SpaceStation.h"
#include "traffic/PersonnelManager.h"
#include "traffic/TradeTransaction.h"

namespace com::Kelmora::Farholm::Scripts::StateMachines {

void TransferGuests::Start() { transaction = VisitorStay::Open(ship()); }

void TransferGuests::Depart(Ships::Ship& s) {
    s.StartParticleSystems();
    // Home becomes the target before the switch, because SetState starts RotateTo at once.
    s.targetPos = s.homePos;
    if (StateMachine* machine = stateMachine.get()) machine->SetState<RotateTo>(&s);
}

void TransferGuests::Execute() {
    auto* liner = dynamic_cast<Ships::PassengerShip*>(ship());
    if (!liner) return;
    guestTimer -= platform::Time::deltaTime;
    // The timer starts at 0, so the first transfer comes on the first frame.
    if (guestTimer <= 0) {
        SpaceStationData* record = SpaceStation::StationData();
        if (record) {
            if (!record->guests) record->guests.emplace();
            auto& aboard = *record->guests;
            const Personnel::PersonnelManager* personnel = Personnel::PersonnelManager::instance;
            // Without a personnel manager there are no beds, so the liner goes straight to
            // boarding.
            const int beds = personnel ? personnel->bedsAvailability : 0;
            SpaceStation* station = SpaceStation::instance;
            if (isDisembarking) {
                // With 4 beds and 3 guests aboard one more moves in; the next period finds 4 of 4
                // and only changes direction.
                if (static_cast<int>(aboard.size()) < beds) {
                    if (!liner->guests.empty()) {
                        aboard.push_back(liner->guests.front());
                        liner->guests.erase(liner->guests.begin());
                        // A guest who has come aboard must survive a restart like any other.
                        if (station) station->dataChanged = true;
                    }
                    if (liner->guests.empty()) {
                        Depart(*liner);
                        // Returning here keeps the stay check below from calling Depart a second
                        // time.
                        return;
                    }
                } else {
                    isDisembarking = false;
                }
                if (liner->guests.empty()) isDisembarking = false;
            } else if (!aboard.empty()) {
                const auto leaving = std::find_if(aboard.begin(), aboard.end(),
                                                  [](const Personnel::Guest& g) { return g.ReadyToLeave(); });
                if (leaving != aboard.end()) {
                    // Copied before the erase, which invalidates the iterator.
                    liner->guests.push_back(*leaving);
                    aboard.erase(leaving);
                }
                if (station) station->dataChanged = true;
            }
        }
        guestTimer = Personnel::PersonnelManager::guestTransferPeriod;
    }
    // Checked every frame, not once per period; a liner without a timer is never sent off by this
    // line.
    if (liner->timer && *liner->timer < platform::Clock::Now()) Depart(*liner);
}

void TransferGuests::Exit() { VisitorStay::Close(transaction); }

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
