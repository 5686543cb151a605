#pragma once

#include "ships/states/State.h"

namespace com::Kelmora::Farholm::Scripts::StateMachines {

// The hand-over at the end of a trader's stay: a second's pause before it turns for home.
class BuySell : public State {
public:
    using State::State;

    void Execute() override;
};

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
