#include "fleet_fixture.h"
#include "platform/core/Transform.h"
#include "scenes/Scenes.h"
#include "ships/DroneControl.h"

namespace shipstest {
namespace {

class FleetMainView : public FleetFixture {};

// The whole station view: a new game's drones appear on the drone control module the station shows,
// and a second start finds them where they were saved.
TEST_F(FleetMainView, ANewGamesDronesDockOnTheModuleTheStationShowsAndComeBackThereAfterARestart) {
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        ShipManager::ResetShared();
        scenes::RegisterScenes();
        platform::Engine::LoadScene(scenes::kMainView);
        Frame();
        Frame();
        ASSERT_NE(SpaceStation::instance, nullptr);
        auto* control = dynamic_cast<S::DroneControl*>(
            SpaceStation::instance->GetSationModule(StationModuleTypes::DroneControl));
        ASSERT_NE(control, nullptr);
        const std::vector<Ship*> drones = Live();
        ASSERT_EQ(drones.size(), 3u);
        for (size_t i = 0; i < drones.size(); ++i) {
            const Vector3 dock = control->shipDockPoints[i]->transform.position();
            EXPECT_LT(platform::Distance(drones[i]->transform()->position(), dock), 1e-3f) << i;
        }
        EXPECT_EQ(SaveSystem::data->nextShipId, 3);
        ASSERT_TRUE(SaveSystem::SaveStation());
        SaveSystem::data.reset();
        platform::Engine::Reset();
    }
}

}  // namespace
}  // namespace shipstest
