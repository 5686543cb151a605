/*
 * Checks a fleet session twice over: in the dumps its script writes along the way, and in the save
 * file it leaves behind. A one-second run creates the station, the test gives it stocks and a
 * running upgrade through SaveSystem, and a second run of the binary plays the script on it.
 * SaveSystem's static data is reset after each use here, so what is checked at the end was read
 * from the file and not left over from the setup.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/clock/Clock.h"
#include "platform/io/Application.h"
#include "support/DumpLookup.h"
#include "support/RunCommand.h"

namespace fs = std::filesystem;
namespace S = com::Kelmora::Farholm::Scripts;

namespace {

using testsupport::DumpedObject;
using testsupport::DumpedText;
using testsupport::ReadDump;

}  // namespace

// A player's session with the fleet, played headless by the real binary on a station that has the
// stocks for it and a drone control upgrade two hours from its end: a mining drone bought through the
// drone panel and sent out, the mining kind raised on the construction panel's drone page, a sponsor break watched on the
// module's upgrade.
TEST(FleetRun, BuysAMinerSendsItOutRaisesItsKindAndSpeedsUpAModuleWithABreak) {
    // The process id keeps test processes that run at the same time apart. Ids are reused, so a
    // folder left by an earlier process is removed first; otherwise the first run would find an
    // old station instead of starting a new one.
    const fs::path dir = fs::temp_directory_path() / ("farholm-run-fleet-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string common = "--headless --seed 1 --now \"2026-03-01 08:00:00\" --data-dir " + (dir / "data").string();
    testsupport::CommandRun run = testsupport::RunGame(common + " --run 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The new game's file, given the stocks and the running upgrade.
    platform::Application::SetPersistentDataPath((dir / "data").string());
    ASSERT_NE(S::SaveSystem::LoadStation(), nullptr);
    S::SpaceStationData& station = *S::SaveSystem::GetSelectedSpaceStationData();
    station.mineral = station.gas = 20000;
    // The runs start at 08:00, so this end is two hours away. The script waits 40 + 61 + 16 = 117
    // seconds plus a few frames, so the upgrade is still running when the break is watched and
    // only the break can bring its end forward.
    const platform::DateTime due(2026, 3, 1, 10, 0, 0, platform::DateTimeKind::Local);
    // The record holds the module type as a plain int, hence the cast for the comparison. The loop
    // works on references, so the new time lands in the station that is saved next.
    for (S::StationModuleData& m : *station.stationModules)
        if (m.moduleType == static_cast<int>(StationModuleTypes::DroneControl)) m.upgradeCompleteTime = due;
    ASSERT_TRUE(S::SaveSystem::SaveStation());
    S::SaveSystem::data.reset();

    // These prefixes end in a slash so that a child's name can be added directly, both in the
    // script and in the lookups. Slots count from zero: Dock3 is the fourth.
    const std::string panel = "Canvas/DronePanel/Arms/";
    const std::string sheet = "Canvas/DronePanel/NewDronePanel/";
    const std::string strip = panel + "Slots/Dock3/Slot/Strips/MiningDroneControl/";
    const std::string page = "Canvas/ResearchUI/Content/DroneContent/ShipUpgrade/";
    const std::string module = "Canvas/ModulePanels/Kinds/DroneControlPanel/";
    const fs::path bought = dir / "bought.json", mining = dir / "mining.json", raised = dir / "raised.json",
                   sped = dir / "sped.json", script = dir / "s.txt";
    // Each dump is taken before the script moves on, because the later clicks close the panel it
    // shows. The waits give the action before them time to finish: 61 seconds for the raise to
    // level 2 and 16 for the break to be over. There is no quit line; the run ends when the script
    // runs out.
    std::ofstream(script) << "click Canvas/ContinueButton\nframes 5\n"
                          << "click Canvas/MainOverlay/NavBar/DroneButton\nframes 2\n"
                          << "click " << panel << "Slots/Dock3/AddDroneButton\nframes 2\n"
                          << "click " << sheet << "Kinds/MiningDrone/Resources/BuyButton\nframes 2\n"
                          << "click " << sheet << "Header/CloseButton\nframes 2\n"
                          << "dump " << bought.string() << "\n"
                          << "click " << strip << "StartButton\nwait 40\n"
                          << "dump " << mining.string() << "\n"
                          << "click " << panel << "Header/CloseButton\nframes 2\n"
                          << "click Canvas/MainOverlay/NavBar/ResearchButton\nframes 2\n"
                          << "click Canvas/ResearchUI/Selectors/DronesButton\nframes 2\n"
                          << "click Canvas/ResearchUI/DroneSelector/MiningButton\nframes 2\n"
                          << "click " << page << "Details/UpgradeButton\nwait 61\n"
                          << "dump " << raised.string() << "\n"
                          << "click Canvas/ResearchUI/CloseButton\nframes 2\n"
                          << "click Canvas/MainOverlay/NavBar/ModulesButton\nframes 2\n"
                          << "click Canvas/ModulePanels/DronesTab\nframes 2\n"
                          << "click " << module << "Details/AdButton\nwait 16\n"
                          << "dump " << sped.string() << "\n";
    run = testsupport::RunGame(common + " --script " + script.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const nlohmann::json afterBuy = ReadDump(bought);
    EXPECT_NE(DumpedObject(afterBuy, panel + "Slots/Dock3/Slot"), nullptr) << "the new drone docks in the fourth slot";
    // The button for adding a drone is gone from the dock once a drone occupies it.
    EXPECT_EQ(DumpedObject(afterBuy, panel + "Slots/Dock3/AddDroneButton"), nullptr);
    EXPECT_EQ(DumpedText(afterBuy, "Canvas/MainOverlay/ResourceBar/Mineral/Text"), "");  // the overlay is hidden
    const nlohmann::json out = ReadDump(mining);
    EXPECT_NE(DumpedText(out, strip + "Status"), "Idle") << "sent out, it flies and mines";
    const nlohmann::json up = ReadDump(raised);
    EXPECT_EQ(DumpedText(up, page + "ShipButton/ShipLevel"), "Level 2");
    const nlohmann::json end = ReadDump(sped);
    // Sixteen seconds after the click on the ad button the break is no longer on screen.
    EXPECT_EQ(DumpedObject(end, "SponsorBreak"), nullptr);

    // The file the session left, as the game reads it back.
    platform::Application::SetPersistentDataPath((dir / "data").string());
    ASSERT_NE(S::SaveSystem::LoadStation(), nullptr);
    const S::SpaceStationData& saved = *S::SaveSystem::GetSelectedSpaceStationData();
    // An ASSERT, because back() on the next line needs a list that is not empty. The new game's
    // three drones and the bought one make four, and the new one is added at the end.
    ASSERT_EQ(saved.shipList->size(), 4u);
    EXPECT_EQ(saved.shipList->back().shipType, S::Ships::ShipType::MiningDrone);
    EXPECT_EQ(S::SaveSystem::data->miningDroneData->level, 2);
    for (const S::StationModuleData& m : *saved.stationModules)
        if (m.moduleType == static_cast<int>(StationModuleTypes::DroneControl)) {
            // The end time is optional, so it is checked before it is dereferenced. The break
            // takes half an hour off: 09:30 less the 10:00 set above is -1800 seconds.
            ASSERT_TRUE(m.upgradeCompleteTime);
            // Half an hour earlier; the panel's own timer wrote it back to the tick it works in.
            EXPECT_NEAR((*m.upgradeCompleteTime - due).TotalSeconds(), -1800, 0.01);
        }
    // The data is static and would otherwise stay loaded for the next test in this process.
    S::SaveSystem::data.reset();
    fs::remove_all(dir);
}
