/*
 * Puts the mining and worker drone strips on a canvas, ties them to live drones, and checks the
 * link both ways: what a strip shows of its drone and what its controls write back. Each test
 * instantiates a strip, assigns `ship` and runs a frame before reading the widgets, because the
 * strip is expected to have picked up its drone by then. Handlers such as StartAction() and
 * Return() are called directly and their effect on the drone is checked at once, while the status
 * text is read after a further frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drones_fixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/UiKit.h"
#include "ships/mining/MiningDroneControlDisplay.h"
#include "ships/worker/WorkerDroneControlDisplay.h"
#include "ui/AudioManager.h"

namespace dronestest {
namespace {

using S::Ships::MiningDroneControlDisplay;
using S::Ships::WorkerDroneControlDisplay;

// The drone panel's strips, made from the scene's templates, showing the station's starting drones.
class DroneStripTest : public DronesFixture {
protected:
    void SetUp() override {
        DronesFixture::SetUp();
        // The list of played clips is reached through static calls, so it is emptied here;
        // otherwise a clip from an earlier test could turn up in Played().
        platform::Audio::ClearPlayedForTesting();
        NewStation();
        StartScene();
        auto* audio = platform::GameObject::Create("AudioManager")->AddComponent<S::AudioManager>();
        // Each sound gets a clip of the same name, so the clip names that Played() returns can be
        // compared with sound names. The list is filled before InitAudioManager() is called.
        for (const char* name : {"Select", "DroneEngines"}) {
            S::Sound sound;
            sound.audioClip = platform::Audio::Clip(name);
            sound.name = name;
            audio->sounds.push_back(sound);
        }
        audio->InitAudioManager();
        canvas = scenes::kit::MakeCanvas("DronePanel");
        Frame();
    }

    static std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const auto& played : platform::Audio::PlayedForTesting()) names.push_back(played.clip);
        return names;
    }

    platform::GameObject* canvas = nullptr;
};

TEST_F(DroneStripTest, TheMiningStripShowsTheDronesOwnChoiceAndTheDropDownChangesIt) {
    MiningDrone& drone = Miner();
    // Set before the strip exists: a strip that pushed a 0 to the drone while opening would fail
    // the check after the frame.
    drone.surveyType = 1;
    MiningDroneControlDisplay* strip = platform::Instantiate(scenes::MiningDroneStripTemplate(), canvas);
    strip->ship = &drone;
    Frame();
    // Opening the panel leaves a gas drone on gas.
    EXPECT_EQ(drone.surveyType, 1);
    EXPECT_EQ(strip->surveyDropdown->value(), 1);
    EXPECT_EQ(strip->miningDroneStatus->text, "Idle");

    strip->surveyDropdown->SetValue(0);
    EXPECT_EQ(drone.surveyType, 0);

    // Handed another drone, the strip shows that drone's choice without changing it.
    MiningDrone* other = dynamic_cast<MiningDrone*>(ShipManager::instance->CreateMiningDrone());
    ASSERT_NE(other, nullptr);
    other->surveyType = 1;
    strip->ship = other;
    Frame();
    EXPECT_EQ(strip->surveyDropdown->value(), 1);
    // The first drone was left at 0 and the second holds 1, so a refresh that still wrote to the
    // previous drone would show up here as 1.
    EXPECT_EQ(drone.surveyType, 0);
}

TEST_F(DroneStripTest, StartPlaysTheEnginesAndStartsTheDroneAndStopSendsItHome) {
    MiningDrone& drone = Miner();
    MiningDroneControlDisplay* strip = platform::Instantiate(scenes::MiningDroneStripTemplate(), canvas);
    strip->ship = &drone;
    Frame();
    strip->StartAction();
    // Comparing whole vectors checks the order too, and fails if a sound is played twice.
    EXPECT_EQ(Played(), (std::vector<std::string>{"Select", "DroneEngines"}));
    EXPECT_TRUE(drone.isActive);
    Frame();
    EXPECT_EQ(strip->miningDroneStatus->text, StateOf(drone));
    strip->StopAction();
    // The active flag drops at once although the drone still has its way home to fly, so inactive
    // does not mean docked.
    EXPECT_FALSE(drone.isActive);
    EXPECT_EQ(StateOf(drone), "Returning to Station");
}

TEST_F(DroneStripTest, TheWorkerStripsSwitchStartsOffAndItsRecallBringsTheDroneHome) {
    WorkerDrone& drone = Worker();
    WorkerDroneControlDisplay* strip = platform::Instantiate(scenes::WorkerDroneStripTemplate(), canvas);
    strip->ship = &drone;
    Frame();
    EXPECT_FALSE(strip->isOn);
    EXPECT_EQ(strip->statusText->text, "Idle");
    auto* toggle = strip->gameObject()->GetComponentInChildren<platform::ui::Toggle>();
    ASSERT_NE(toggle, nullptr);
    // No frame runs between the switch and the check: autoRepair has to follow the toggle's change
    // directly.
    toggle->SetIsOn(true);
    EXPECT_TRUE(drone.autoRepair);
    toggle->SetIsOn(false);
    EXPECT_FALSE(drone.autoRepair);

    // A completion time 30 minutes ahead makes the upgrade one that is still running, so
    // AttendUpgrade() has work for a worker and Return() then has a drone to call back.
    ModuleRecord(StationModuleTypes::CommandCenter).upgradeCompleteTime =
        platform::Clock::Now().AddMinutes(30);
    ASSERT_NE(WorkerDrone::AttendUpgrade(ModuleObject(StationModuleTypes::CommandCenter)), nullptr);
    strip->Return();
    EXPECT_FALSE(drone.isActive);
    EXPECT_EQ(StateOf(drone), "Returning to Station");
    Frame();
    EXPECT_EQ(strip->statusText->text, "Returning to Station");
}

}  // namespace
}  // namespace dronestest
