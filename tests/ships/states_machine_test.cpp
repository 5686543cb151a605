/*
 * Runs a state machine with states that record the calls they get, and compares the recorded order
 * with the expected one. A test hands its states to the machine through SetState, lets frames run
 * where Execute matters, and reads the log that all its states share. The last test needs no
 * machine: it compares a computed approach point with plain vector arithmetic.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "ships/states/StateMachine.h"
#include "support/EngineFixture.h"

namespace shipstest {
namespace {

namespace SM = com::Kelmora::Farholm::Scripts::StateMachines;

// A state that writes down what the machine asks of it, and can switch away from inside a call.
class Probe : public SM::State {
public:
    Probe(std::string n, std::vector<std::string>& log) : name(std::move(n)), log_(log) {}

    std::string name;
    std::shared_ptr<SM::State> switchOnExecute;
    SM::StateMachine* machine = nullptr;
    bool alive = true;

    ~Probe() override { alive = false; }

    void Start() override { log_.push_back(name + ".Start"); }
    void Exit() override { log_.push_back(name + ".Exit"); }
    void Execute() override {
        log_.push_back(name + ".Execute");
        if (switchOnExecute) {
            // Moving the pointer out first makes the switch happen once: a later Execute of this
            // state would find it empty and only write its log line.
            auto next = std::move(switchOnExecute);
            machine->SetState(next);
            // Still running on this object after the switch.
            log_.push_back(name + (alive ? ".rest" : ".gone"));
        }
    }
    std::string GetStateName() const override { return name; }

private:
    // A reference to the test's own list, so the calls of several states land in one sequence and
    // their order relative to each other can be checked.
    std::vector<std::string>& log_;
};

class StatesMachine : public testsupport::EngineFixture {
protected:
    SM::StateMachine* MakeMachine() {
        return platform::GameObject::Create("Drone")->AddComponent<SM::StateMachine>();
    }
    std::vector<std::string> log;
};

TEST_F(StatesMachine, AMachineWithoutAStateSaysSo) {
    SM::StateMachine* machine = MakeMachine();
    EXPECT_EQ(machine->GetState(), "No State");
    // A frame without a state must pass quietly and must not put one in.
    platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(machine->GetState(), "No State");
}

TEST_F(StatesMachine, SwitchingExitsTheOldStateButSettingTheSameOneOnlyStartsItAgain) {
    SM::StateMachine* machine = MakeMachine();
    auto a = std::make_shared<Probe>("A", log);
    auto b = std::make_shared<Probe>("B", log);
    machine->SetState(a);
    machine->SetState(a);
    machine->SetState(b);
    EXPECT_EQ(log, (std::vector<std::string>{"A.Start", "A.Start", "A.Exit", "B.Start"}));
    EXPECT_EQ(machine->GetState(), "B");
}

TEST_F(StatesMachine, AStateThatSwitchesInsideExecuteFinishesOnItselfAndTheNextRunsNextFrame) {
    SM::StateMachine* machine = MakeMachine();
    auto a = std::make_shared<Probe>("A", log);
    a->machine = machine;
    a->switchOnExecute = std::make_shared<Probe>("B", log);
    machine->SetState(a);
    a.reset();  // the machine holds the only reference now

    platform::Engine::RunFrame(0.02f);
    // SetState does its work at once, inside A's Execute: A.Exit and B.Start are logged before
    // control returns to A and it writes A.rest. B.Execute is absent because B waits for the next
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"A.Start", "A.Execute", "A.Exit", "B.Start", "A.rest"}));
    log.clear();
    platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"B.Execute"}));
}

TEST_F(StatesMachine, AVisitorAimsSixtyUnitsShortOfTheStationMovedTwentyInARandomDirection) {
    const platform::Vector3 station{10, -20, 5}, ship{400, 30, -300};
    // The unit vector points from the ship to the station, so subtracting sixty of it steps back
    // from the station towards the ship.
    const platform::Vector3 shortOf = station - 60.0f * platform::Normalized(station - ship);
    // The direction differs from call to call, so only the distance of 20 can be checked, and it
    // is checked over fifty draws.
    for (int i = 0; i < 50; ++i)
        EXPECT_NEAR(platform::Distance(SM::ShipStateMachine::ApproachPoint(ship, station), shortOf), 20,
                    1e-3f);
}

}  // namespace
}  // namespace shipstest
