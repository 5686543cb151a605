#pragma once

#include "platform/core/Ref.h"
#include "ships/states/State.h"

namespace com::Kelmora::Farholm::Scripts {
class TradeTransaction;
}

namespace com::Kelmora::Farholm::Scripts::StateMachines {

// A trader docked at the station, open for business in the trade list until its stay is over.
class Wait : public State {
public:
    using State::State;

    platform::Ref<TradeTransaction> transaction;

    void Start() override;
    void Execute() override;
    void Exit() override;
    std::string GetStateName() const override { return "Moving to Target"; }
};

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
