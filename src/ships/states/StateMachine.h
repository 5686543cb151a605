#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "ships/states/State.h"

namespace com::Kelmora::Farholm::Scripts::Ships {
class Ship;
}

namespace com::Kelmora::Farholm::Scripts::StateMachines {

// Holds a ship's one current state and runs it once per frame. States are shared so that a state
// which switches inside its own Execute can finish that call on itself.
class StateMachine : public platform::Component {
public:
    std::shared_ptr<State> state;

    // Exits the current state (unless it is `next` itself), makes `next` current and starts it.
    void SetState(std::shared_ptr<State> next);
    // Builds a state of type T for the ship and switches to it; returns it.
    template <class T, class... Args>
    T* SetState(Ships::Ship* ship, Args&&... args) {
        auto next = std::make_shared<T>(ship, this, std::forward<Args>(args)...);
        T* raw = next.get();
        SetState(std::move(next));
        return raw;
    }
    // The current state's name, or "No State".
    std::string GetState() const;

    void Update() override;
    void Describe(Fields& out) const override;

private:
    bool executing_ = false;
    std::vector<std::shared_ptr<State>> replaced_;
};

// The machine of visiting ships; it sends a new visitor towards the station when it starts.
class ShipStateMachine : public StateMachine {
public:
    platform::Ref<Ships::Ship> ship;
    platform::Ref<ShipStateMachine> shipStateMachine;

    void Start() override;

    // 60 units short of the station on the ship's side, moved 20 units in a random direction.
    static platform::Vector3 ApproachPoint(const platform::Vector3& shipPosition,
                                           const platform::Vector3& stationPosition);
};

// The machine of worker drones.
class WorkerDroneMachine : public ShipStateMachine {
public:
    platform::Ref<Ships::Ship> drone;
    platform::Ref<platform::GameObject> target;

    void Start() override;
    // Sends the drone on its way to the work site stored in its targetPos.
    void StartWork();
};

// The machine of mining drones.
class MiningDroneMachine : public StateMachine {
public:
    int surveyType = 0;
    platform::Ref<Ships::Ship> drone;

    void Start() override;
};

// The machine of combat drones.
class CombatDroneMachine : public StateMachine {
public:
    platform::Ref<Ships::Ship> drone;
};

class DroneStateMachine : public StateMachine {};

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
