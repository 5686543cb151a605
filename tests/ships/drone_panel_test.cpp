/*
 * Runs the drone panel over a real station and fleet: paging through the arms, offering the next
 * free dock, showing and repairing wear, and buying drones. Start prepares the save, builds the
 * scene and opens the panel; the tests then call the panel's handlers directly and compare what is
 * visible with ShipManager, the station's stocks and the saved record. Drones fill the docks in
 * order, four to an arm, so a drone's place in the fleet decides its arm and dock. Arms turn over
 * several frames, so checks of the add button wait for the turn to end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drones_fixture.h"
#include "fabrication/RequirementsPanelManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/UiKit.h"
#include "scenes/ships/DronePanelBuilder.h"
#include "ships/DroneControl.h"
#include "ships/DroneControlArmDisplay.h"
#include "ships/DroneUIManager.h"

namespace dronestest {
namespace {

using Requirement = S::UIs::RequirementsPanelManager::Requirement;
using S::Ships::DroneControlArmDisplay;
using S::UIs::DroneUIManager;

// The drone panel from the scene's builder over the station's real fleet: a worker, a mining and a
// combat drone on a drone control module at level 1.
class DronePanelTest : public DronesFixture {
protected:
    void Start(int droneControlLevel = 1) {
        NewStation(5000, 5000);
        // The level goes into the save before the scene starts, since the station and its modules
        // are built from that save.
        ModuleRecordInSave(StationModuleTypes::DroneControl).moduleLevel = droneControlLevel;
        StartScene(false);
        panel = scenes::MakeDronePanel(scenes::kit::MakeCanvas("Canvas"));
        Open();
    }

    void Open() {
        panel->gameObject()->SetActive(true);
        Frame();
    }

    // Writes the new level straight into the record, with no cost or waiting, and then calls the
    // module's LevelUp so the scene can follow. An open panel has to be closed and opened again to
    // show it.
    void RaiseDroneControl(int level) {
        ModuleRecord(StationModuleTypes::DroneControl).moduleLevel = level;
        ModuleObject(StationModuleTypes::DroneControl).LevelUp();
    }

    // Runs frames until the arms have finished turning.
    void FinishTurn() { ASSERT_TRUE(RunUntil([this] { return !panel->IsRotating(); }, 10)); }

    // Returns the index of the one visible add button, or -1 when none is shown; a second visible
    // one is reported as a failure.
    int ShownAddButton() const {
        int shown = -1;
        for (int i = 0; i < DroneUIManager::offset; ++i)
            if (panel->droneButtons[i]->gameObject()->activeInHierarchy()) {
                EXPECT_EQ(shown, -1) << "two add buttons";
                shown = i;
            }
        return shown;
    }

    // Lists the ships of the visible slots in dock order, so comparing with OwnedDrones checks the
    // order too.
    std::vector<S::Ships::Ship*> ShownDrones() const {
        std::vector<S::Ships::Ship*> out;
        for (const auto& slot : panel->droneAnchors)
            if (slot->gameObject()->activeInHierarchy()) out.push_back(slot->ship.get());
        return out;
    }

    DroneUIManager* panel = nullptr;
};

TEST_F(DronePanelTest, ArmsAndArrowsFollowTheModuleLevel) {
    struct Case {
        int level;
        int arms;  // arms shown, arm 0 included
    };
    // Levels 5 and 10 bring the second and third arm, and level 4 shows that the second does not
    // come early.
    for (const Case c : {Case{1, 1}, Case{4, 1}, Case{5, 2}, Case{10, 3}}) {
        SCOPED_TRACE(c.level);
        // The fixture cleans up once per test, so each case has to drop the previous scene, save
        // and fleet itself.
        platform::Engine::Reset();
        SaveSystem::data.reset();
        ShipManager::ResetShared();
        Start(c.level);
        auto& control = dynamic_cast<S::DroneControl&>(ModuleObject(StationModuleTypes::DroneControl));
        int shown = 0;
        for (const auto& arm : control.droneArms) shown += arm->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.arms);
        EXPECT_EQ(panel->nextButton->gameObject()->activeSelf(), c.arms > 1);
        EXPECT_EQ(panel->previousButton->gameObject()->activeSelf(), c.arms > 1);
    }
}

TEST_F(DronePanelTest, TheAddButtonOffersTheNextDockAndMovesToTheNextArmWhenTheModuleGrows) {
    Start();
    EXPECT_EQ(panel->droneArmNumber->text, "01");
    // The three starting drones take docks 0 to 2, which leaves dock 3.
    EXPECT_EQ(ShownAddButton(), 3);
    EXPECT_EQ(ShownDrones(), ShipManager::OwnedDrones());

    panel->AddDrone();
    // The argument picks the way to pay: 0 for resources, 1 for crystals, 2 for money.
    panel->BuyMiningDrone(0);
    ASSERT_EQ(ShipManager::OwnedDrones().size(), 4u);
    // A full arm offers no dock, and with one arm there is nowhere else.
    EXPECT_EQ(ShownAddButton(), -1);
    EXPECT_EQ(ShownDrones().size(), 4u);
    Frame();
    // Stock is not the reason: 5000 - 1150 minerals and 5000 - 575 gas would still pay for
    // another. The full arm is.
    EXPECT_FALSE(panel->miningResourceBuyButton->interactable);

    RaiseDroneControl(5);
    panel->gameObject()->SetActive(false);
    Open();
    ASSERT_TRUE(panel->nextButton->gameObject()->activeSelf());
    panel->NextArm();
    EXPECT_EQ(panel->droneArmNumber->text, "02");
    EXPECT_TRUE(ShownDrones().empty());
    FinishTurn();
    EXPECT_EQ(ShownAddButton(), 0);
    Frame();
    EXPECT_TRUE(panel->miningResourceBuyButton->interactable);
    panel->BuyMiningDrone(0);
    ASSERT_EQ(ShipManager::OwnedDrones().size(), 5u);
    S::Ships::Ship* bought = ShipManager::OwnedDrones().back();
    EXPECT_EQ(ShownDrones(), std::vector<S::Ships::Ship*>{bought});
    EXPECT_EQ(ShownAddButton(), 1);
    // Its dock is the first on the second arm.
    EXPECT_LT(platform::Distance(bought->transform()->position(), ShipManager::instance->GetShipOrigin(4).second),
              1e-3f);
}

TEST_F(DronePanelTest, TheArmsTurnAQuarterAndTheIndexWrapsBothWays) {
    Start(5);
    // Going back from arm 0 wraps to the last arm, which is arm 1 at this level.
    panel->PreviousArm();
    EXPECT_EQ(panel->armIndex, 1);
    EXPECT_TRUE(panel->IsRotating());
    FinishTurn();
    // Turned in steps of 90 × the fixed step until past a quarter.
    const float step = 90 * platform::Time::fixedDeltaTime;
    const float turned = panel->arm0->transform.localEulerAngles().z;
    // The turn may overshoot a quarter by up to one step. With a step of 1.8 degrees, for example,
    // anything from 89.1 to 92.7 passes.
    EXPECT_NEAR(turned, 90.0f + step / 2, step);
    EXPECT_EQ(panel->Rotation(), 0.0f);

    panel->NextArm();
    EXPECT_EQ(panel->armIndex, 0);
    // Called while the previous turn is still running: the index changes at once and does not wait
    // for the arms.
    panel->NextArm();
    EXPECT_EQ(panel->armIndex, 1);
    // Ends the turn by hand, without running the frames it would take.
    panel->RotationStopped();
    EXPECT_FALSE(panel->IsRotating());
    // Three drones fill arm 0 up to its last dock; arm 1 has nothing yet.
    EXPECT_EQ(ShownAddButton(), -1);
    EXPECT_TRUE(ShownDrones().empty());
    panel->NextArm();
    panel->RotationStopped();
    EXPECT_EQ(ShownAddButton(), 3);
    EXPECT_EQ(ShownDrones().size(), 3u);
}

TEST_F(DronePanelTest, TheStatusLightShowsWearAndRestoringChargesForIt) {
    Start();
    DroneControlArmDisplay& slot = *panel->droneAnchors[1];
    S::Ships::Ship& drone = *slot.ship;
    // Reads the colour anew at every call, since a frame may have changed it.
    auto light = [&] { return slot.statusButton->gameObject()->GetComponent<platform::ui::Image>()->color; };
    struct Case {
        float durability;
        platform::ui::Color color;
    };
    // Exactly 0.75 is already yellow and 0.3 is already red, so the limits belong to the worse
    // colour.
    for (const Case c : {Case{1, platform::ui::Color::green()}, Case{0.76f, platform::ui::Color::green()},
                         Case{0.75f, platform::ui::Color::yellow()}, Case{0.4f, platform::ui::Color::yellow()},
                         Case{0.3f, platform::ui::Color::red()}, Case{0, platform::ui::Color::red()}}) {
        drone.durability = c.durability;
        Frame();
        EXPECT_EQ(light(), c.color) << c.durability;
    }

    drone.durability = 0.4f;
    // The price follows the missing durability: 0.6 of the full 50 minerals and 10 gas gives 30
    // and 6.
    EXPECT_EQ(DroneControlArmDisplay::RestoreCost(0.4f).mineral, 30);
    EXPECT_EQ(DroneControlArmDisplay::RestoreCost(0.4f).gas, 6);
    // One mineral short with plenty of gas: a single lacking resource is enough to refuse the
    // repair.
    Station().SetMineral(29);
    Station().SetGas(100);
    slot.StatusButtonClick();
    EXPECT_FLOAT_EQ(drone.durability, 0.4f) << "refused: 29 minerals";

    Station().SetMineral(30);
    Station().SetGas(6);
    // Cleared first, so that finding it set below shows that the repair marked the station as
    // changed.
    Station().dataChanged = false;
    slot.StatusButtonClick();
    EXPECT_FLOAT_EQ(drone.durability, 1);
    EXPECT_EQ(Station().Mineral(), 0);
    EXPECT_EQ(Station().Gas(), 0);
    // The repair must reach the saved record as well as the live ship; shipIndex is the drone's
    // place in that list.
    EXPECT_FLOAT_EQ((*Record().shipList)[drone.shipIndex].durability, 1);
    EXPECT_TRUE(Station().dataChanged);
    Frame();
    EXPECT_EQ(light(), platform::ui::Color::green());

    // A drone worn below nothing is priced as worn out.
    EXPECT_EQ(DroneControlArmDisplay::RestoreCost(-3).mineral, 50);
    EXPECT_EQ(DroneControlArmDisplay::RestoreCost(-3).gas, 10);
}

TEST_F(DronePanelTest, PricesGrowWithTheKindLevelAndEachBuyButtonPaysItsOwnWay) {
    // Empties the activity log, so the last entry read below comes from this test.
    SaveSystem::ClearActivity();
    Start();
    const auto prices = [](const platform::Ref<S::UIs::RequirementsPanelManager>& p) { return p->requirements(); };
    auto list = [](std::initializer_list<std::pair<int, int>> items) {
        std::vector<std::pair<int, int>> out(items);
        return out;
    };
    // Reduces requirements to pairs of kind and count, which can be compared and printed directly.
    auto pairs = [](const std::vector<Requirement>& r) {
        std::vector<std::pair<int, int>> out;
        for (const Requirement& x : r) out.emplace_back(x.index, x.count);
        return out;
    };
    // Level 1 everywhere: × 1.15. Kinds: 0 minerals, 1 gas, 3 radioactive, 4 crystals, 5 money.
    EXPECT_EQ(pairs(prices(panel->miningResourceRequirements)), list({{0, 1150}, {1, 575}}));
    EXPECT_EQ(pairs(prices(panel->miningCrystalRequirements)), list({{4, 115}}));
    EXPECT_EQ(pairs(prices(panel->miningMoneyRequirements)), list({{5, 2300}}));
    EXPECT_EQ(pairs(prices(panel->workerResourceRequirements)), list({{0, 17250}, {1, 14950}, {3, 8050}}));
    EXPECT_EQ(pairs(prices(panel->workerCrystalRequirements)), list({{4, 575}}));
    // The gas shows the rounding: 750 × 1.15 is 862.5, and the half goes to the even 862.
    EXPECT_EQ(pairs(prices(panel->combatResourceRequirements)), list({{0, 2300}, {1, 862}, {3, 575}}));
    EXPECT_EQ(pairs(prices(panel->combatMoneyRequirements)), list({{5, 4600}}));
    // Each level adds 0.15 to the factor, so level 3 gives 750 × 1.45.
    EXPECT_EQ(DroneUIManager::Price(3, 750), 1088);  // 1087.5, halves to even

    // Exactly enough crystals buys the drone and leaves nothing, and no other stock is touched.
    Station().SetCrystal(115);
    // With no money but enough crystals, the two buy buttons must differ, which shows that each
    // looks at its own price.
    Station().SetMoney(0);
    panel->AddDrone();
    Frame();
    EXPECT_TRUE(panel->miningCrystalBuyButton->interactable);
    EXPECT_FALSE(panel->miningMoneyBuyButton->interactable);
    panel->BuyMiningDrone(1);
    EXPECT_EQ(ShipManager::OwnedDrones().size(), 4u);
    EXPECT_EQ(Station().Crystal(), 0);
    EXPECT_EQ(Station().Mineral(), 5000);
    EXPECT_EQ(Station().Gas(), 5000);
    EXPECT_TRUE(Station().dataChanged);
    const auto log = SaveSystem::LoadActivity();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().content.find("Mining Drone Purchased."), std::string::npos);
    EXPECT_EQ(Record().shipList->back().shipType, ShipType::MiningDrone);
}

TEST_F(DronePanelTest, APurchaseIsRefusedWhenItCannotBePaidOrNoDockIsLeft) {
    Start();
    Station().SetMoney(0);
    // The station still has 5000 minerals and gas, but paying with money must not fall back on
    // them.
    panel->BuyMiningDrone(2);
    EXPECT_EQ(ShipManager::OwnedDrones().size(), 3u);

    Station().SetMoney(10000);
    panel->BuyMiningDrone(2);
    ASSERT_EQ(ShipManager::OwnedDrones().size(), 4u);
    EXPECT_EQ(Station().Money(), 10000 - 2300);
    // The sheet is still open and the price still affordable, but the only arm is full.
    panel->BuyMiningDrone(2);
    EXPECT_EQ(ShipManager::OwnedDrones().size(), 4u);
    EXPECT_EQ(Station().Money(), 10000 - 2300);
    EXPECT_EQ(Record().shipList->size(), 4u);
}

}  // namespace
}  // namespace dronestest
