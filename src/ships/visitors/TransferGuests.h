#pragma once

#include "platform/core/Ref.h"
#include "ships/states/State.h"

namespace com::Kelmora::Farholm::Scripts {
class TradeTransaction;
}

namespace com::Kelmora::Farholm::Scripts::StateMachines {

// A passenger ship docked at the station: its passengers go aboard the station one per period while
// beds are free; once the station is full it takes on the guests whose stay is over instead. It leaves
// when its last passenger is off or its stay ends.
class TransferGuests : public State {
public:
    using State::State;

    platform::Ref<TradeTransaction> transaction;
    float guestTimer = 0;
    bool isDisembarking = true;

    void Start() override;
    void Execute() override;
    void Exit() override;
    std::string GetStateName() const override { return "TransferGuests"; }

private:
    void Depart(Ships::Ship& s);
};

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
