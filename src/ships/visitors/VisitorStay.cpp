/*
 * Ties a trade list entry to a docked state: Wait and TransferGuests call Open from Start and
 * Close from Exit, keeping the reference in between.
 */
#include "ships/visitors/VisitorStay.h"

#include "ships/Ship.h"
#include "ships/ShipManager.h"
#include "traffic/TradeTransaction.h"

namespace com::Kelmora::Farholm::Scripts::StateMachines {

platform::Ref<TradeTransaction> VisitorStay::Open(Ships::Ship* ship) {
    Ships::ShipManager* fleet = Ships::ShipManager::instance;
    TradeTransaction* entry = fleet ? fleet->CreateTradeTransaction() : nullptr;
    if (entry) entry->ship = ship;
    return entry;
}

void VisitorStay::Close(platform::Ref<TradeTransaction>& entry) {
    if (TradeTransaction* open = entry.get()) open->Remove();
    entry = nullptr;
    Ships::ShipManager* fleet = Ships::ShipManager::instance;
    // Counted after Remove, so the entry just closed does not keep the panel showing. This also
    // runs when the entry was already null.
    if (fleet && fleet->tradePanel && TradeTransaction::OpenCount() == 0) fleet->tradePanel->SetActive(false);
}

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
