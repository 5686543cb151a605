#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "OffscreenClient.h"
#include "app/StateDump.h"
#include "fabrication/FabricationManager.h"
#include "incidents/AlertManager.h"
#include "incidents/MeteorStorm.h"
#include "persistence/ItemData.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/clock/Clock.h"
#include "platform/clock/TimeSpan.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/Application.h"
#include "platform/ui/EventSystem.h"
#include "platform/util/Random.h"
#include "research/Perk.h"
#include "research/PerkManager.h"
#include "scenes/Scenes.h"
#include "ships/ShipManager.h"
#include "support/LayoutCheck.h"
#include "support/RegressionSaves.h"
#include "support/RunCommand.h"
#include "support/SaveFixture.h"
#include "support/TempDir.h"
#include "traffic/TradeTransaction.h"
#include "ui/LocalizationSystem.h"

namespace fs = std::filesystem;
namespace S = com::Kelmora::Farholm::Scripts;
using testsupport::LayoutSizes;
using testsupport::LayoutViolations;
using testsupport::ScreenSize;

namespace {

// --- the check itself, on a hand-made dump ---

nlohmann::json Object(const std::string& path, std::vector<int> rect, const std::string& kind = "",
                      const std::string& text = "", const std::string& fontPixels = "40",
                      bool fits = true) {
    nlohmann::json o = {{"path", path}, {"rect", rect}, {"components", nlohmann::json::array()}};
    if (!kind.empty()) o[kind] = {{"interactable", true}};
    if (!text.empty()) {
        o["text"] = text;
        o["fields"] = {{"fontPixels", fontPixels}, {"textFits", fits ? "true" : "false"}};
    }
    return o;
}

bool Mentions(const std::vector<std::string>& problems, const std::string& path, const std::string& what) {
    for (const std::string& p : problems)
        if (p.rfind(path + " ", 0) == 0 && p.find(what) != std::string::npos) return true;
    return false;
}

TEST(LayoutCheck, FindsWidgetsOffScreenTooSmallOverlappingAndTextsThatDoNotFit) {
    // 1080 x 1920 portrait: a point is 1080 / 411 = 2.63 px, so 48 points are 126 px and 12 are 31.5.
    nlohmann::json dump = {{"objects",
                            {
                                Object("Canvas", {0, 0, 1080, 1920}),
                                Object("Canvas/Fine", {100, 100, 200, 130}, "button"),
                                Object("Canvas/Fine/Inner", {110, 110, 130, 130}, "toggle"),
                                Object("Canvas/Fine/Text", {100, 100, 200, 130}, "", "Go", "36"),
                                Object("Canvas/Hanging", {1000, 400, 130, 130}, "button"),
                                Object("Canvas/Small", {100, 600, 200, 110}, "slider"),
                                Object("Canvas/Left", {100, 900, 200, 130}, "button"),
                                Object("Canvas/Right", {290, 900, 200, 130}, "dropdown"),
                                Object("Canvas/Long", {100, 1200, 200, 60}, "", "Far too long", "36", false),
                                Object("Canvas/Tiny", {100, 1300, 300, 60}, "", "Tiny", "30"),
                                Object("Canvas/Below", {500, -30, 300, 60}, "", "Below"),
                                Object("Canvas/Split", {500, 1500, 60, 80}, "", "Entlassen"),
                            }}};
    dump["objects"].back()["fields"]["splitsWord"] = "true";
    dump["objects"][0]["components"] = {"Canvas"};
    // Texts under another branch's widgets: a button anywhere over one, an opaque image drawn after it
    // cutting it, but not a panel drawn over all of it, a see-through shade, or an image drawn before it.
    auto image = [](const std::string& path, std::vector<int> rect, const std::string& colour) {
        nlohmann::json o = Object(path, std::move(rect));
        o["sprite"] = "";
        o["color"] = colour;
        return o;
    };
    for (nlohmann::json o : {Object("Canvas/Label", {650, 500, 250, 60}, "", "Label"),
                             Object("Canvas/Stray", {850, 480, 130, 130}, "button"),
                             Object("Canvas/Cut", {650, 700, 250, 60}, "", "Cut"),
                             image("Canvas/Sheet", {800, 650, 200, 200}, "#0E1626EB"),
                             Object("Canvas/Hidden", {650, 950, 200, 60}, "", "Hidden"),
                             image("Canvas/Backdrop", {600, 900, 350, 200}, "#0E1626EB"),
                             Object("Canvas/Tinted", {650, 1150, 250, 40}, "", "Tinted"),
                             image("Canvas/Shade", {800, 1100, 200, 200}, "#0000008C"),
                             image("Canvas/Under", {650, 1300, 100, 100}, "#FFFFFFFF"),
                             Object("Canvas/Over", {700, 1320, 200, 40}, "", "Over")})
        dump["objects"].push_back(o);
    // A scrolled list: rows the viewport hides are not the layout's business, the ones it shows are.
    nlohmann::json viewport = Object("Canvas/List", {600, 1400, 300, 400});
    viewport["components"] = {"RectMask2D"};
    dump["objects"].push_back(viewport);
    dump["objects"].push_back(Object("Canvas/List/Gone", {600, 2000, 300, 130}, "button"));
    dump["objects"].push_back(Object("Canvas/List/Half", {600, 1340, 300, 130}, "button"));
    dump["objects"].push_back(Object("Canvas/List/Shown", {600, 1600, 300, 130}, "button"));
    dump["objects"].push_back(Object("Canvas/List/Crowded", {600, 1650, 300, 130}, "button"));
    // A modal layer drawn over the screen: its buttons may cover what came before it, not what comes after.
    nlohmann::json modal = Object("Canvas/Modal", {0, 0, 1080, 1920});
    modal["fields"] = {{"modal", "true"}};
    dump["objects"].push_back(modal);
    dump["objects"].push_back(Object("Canvas/Modal/Next", {250, 100, 130, 130}, "button"));
    dump["objects"].push_back(Object("Canvas/Later", {340, 220, 130, 130}, "button"));
    // A canvas sorted below it is covered too, wherever the dump lists it.
    nlohmann::json low = Object("Low", {0, 0, 1080, 1920});
    low["components"] = {"Canvas"};
    low["fields"] = {{"sortingOrder", "-1"}};
    dump["objects"].push_back(low);
    dump["objects"].push_back(Object("Low/Marker", {301, 0, 130, 130}, "button"));

    auto problems = LayoutViolations(dump, 1080, 1920);
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    SCOPED_TRACE(all);

    EXPECT_TRUE(Mentions(problems, "Canvas/Hanging", "off the screen"));
    EXPECT_TRUE(Mentions(problems, "Canvas/Small", "under 48 points"));
    EXPECT_TRUE(Mentions(problems, "Canvas/Left", "and Canvas/Right overlap"));
    EXPECT_TRUE(Mentions(problems, "Canvas/Long (\"Far too long\")", "does not fit"));
    EXPECT_TRUE(Mentions(problems, "Canvas/Tiny (\"Tiny\")", "under 12 points"));
    EXPECT_TRUE(Mentions(problems, "Canvas/Below (\"Below\")", "off the screen"));
    EXPECT_TRUE(Mentions(problems, "Canvas/Split (\"Entlassen\")", "breaks a word"));
    EXPECT_TRUE(Mentions(problems, "Canvas/List/Shown", "and Canvas/List/Crowded overlap"));
    EXPECT_TRUE(Mentions(problems, "Canvas/Modal/Next", "and Canvas/Later overlap"));
    EXPECT_TRUE(Mentions(problems, "Canvas/Label (\"Label\")", "covered by Canvas/Stray"));
    EXPECT_TRUE(Mentions(problems, "Canvas/Cut (\"Cut\")", "covered by Canvas/Sheet"));
    // A widget inside another one (the label of Fine under its own toggle too), what the mask cuts off
    // and what the modal layer covers are fine.
    for (const char* fine : {"Canvas/Fine ", "Canvas/Fine/", "Canvas/List/Gone", "Canvas/List/Half", "Canvas/Modal/Next and Low"})
        for (const auto& p : problems) EXPECT_EQ(p.rfind(fine, 0), std::string::npos) << p;
    EXPECT_EQ(problems.size(), 11u);

    // The same 110 px slider is 110 points on a landscape screen: large enough there.
    EXPECT_FALSE(Mentions(LayoutViolations(dump, 1920, 1080), "Canvas/Small", "under 48 points"));
}

// --- every screen of the game at every size ---

// One screen of the game: the script lines that reach it from the start of a new game, whose files
// `prepare` may change first.
struct View {
    std::string name;
    std::string script;
    std::function<void(const fs::path& data)> prepare = nullptr;
    // When set, only the objects under this path are checked: a screen with an opaque backdrop that
    // takes every tap, over whatever was open before it.
    std::string only = {};
    // Texts the save itself holds, which no language table translates.
    std::function<std::set<std::string>()> savedNames = nullptr;
};

// Under the sanitizers the screens are played for the memory faults they bring out, and the plain build
// checks the same layouts: there the long languages play on one size, and no screenshot is encoded (a
// third of a case's time in that build; the screen tests still take the game's screenshots under it).
#ifdef FARHOLM_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

const std::string kStart = " --seed 3 --now \"2024-05-01 09:30:00\" --data-dir ";

// A new game's files, with its station record changed by `edit` before the screen is played.
void EditedStation(const fs::path& data, const std::function<void(S::SpaceStationData&)>& edit) {
    const testsupport::CommandRun run = testsupport::RunGame("--headless --run 1" + kStart + data.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    platform::Application::SetPersistentDataPath(data.string());
    ASSERT_NE(S::SaveSystem::LoadStation(), nullptr);
    edit(*S::SaveSystem::GetSelectedSpaceStationData());
    ASSERT_TRUE(S::SaveSystem::SaveStation());
    S::SaveSystem::data.reset();
}

S::StationModuleData& Module(S::SpaceStationData& station, StationModuleTypes type) {
    for (S::StationModuleData& m : *station.stationModules)
        if (m.moduleType == static_cast<int>(type)) return m;
    throw std::runtime_error("a new game has every starting module");
}

// The command center down to 40 % and drone control to 75 %, so both show their damage markers.
void DamagedStation(const fs::path& data) {
    EditedStation(data, [](S::SpaceStationData& station) {
        Module(station, StationModuleTypes::CommandCenter).structuralIntegrity = 40;
        Module(station, StationModuleTypes::DroneControl).structuralIntegrity = 75;
    });
}

// Drone control at level 5, so it has a second arm, and the stocks to fill the first.
void TwoArmStation(const fs::path& data) {
    EditedStation(data, [](S::SpaceStationData& station) {
        Module(station, StationModuleTypes::DroneControl).moduleLevel = 5;
        station.mineral = station.gas = 20000;
    });
}

// The command center's upgrade running, two hours from its end by the clock the client plays on.
void UpgradingStation(const fs::path& data) {
    EditedStation(data, [](S::SpaceStationData& station) {
        Module(station, StationModuleTypes::CommandCenter).upgradeCompleteTime =
            platform::Clock::Now() + platform::TimeSpan::FromHours(2);
    });
}

// Every catalog item in stock, so the storage view holds more rows of tiles than a screen shows.
void StockedStation(const fs::path& data) {
    EditedStation(data, [](S::SpaceStationData&) {});
    std::vector<S::Plans::ItemData> catalog = S::SaveSystem::LoadCatalog();
    for (S::Plans::ItemData& item : catalog) item.Count = 1 + item.Id * 37 % 900;
    ASSERT_TRUE(S::SaveSystem::SaveCatalog(catalog));
}

// Seven crafting orders an hour from their end: the queue wraps past its first column.
void QueuedStation(const fs::path& data) {
    EditedStation(data, [](S::SpaceStationData& station) {
        const int item = S::SaveSystem::LoadCatalog().at(0).Id;
        for (int i = 0; i < 7; ++i)
            station.buildQueueItems->push_back({item, platform::Clock::Now() + platform::TimeSpan::FromHours(1)});
    });
}

// Every research topic done, so each module has the components research adds.
void ResearchedStation(const fs::path& data) {
    EditedStation(data, [](S::SpaceStationData&) {
        for (auto& topic : *S::SaveSystem::data->researchItems) topic.IsUnlocked = true;
    });
}

// The late game of tests/saves in place of a new game: seven modules, every technology researched.
void LateGame(const fs::path& data) {
    fs::create_directories(data);
    for (const char* file : {"station", "catalog"})
        fs::copy_file(testsupport::RegressionSave(std::string("late-game.") + file + ".kmv"),
                      data / (std::string(file) + ".kmv"));
}

// The late game with its drone kinds' parts as the game's own catalogue gives them: the program that
// wrote it gave every kind every part, under names and at places of its own.
void LateGameOwnDroneParts(const fs::path& data) {
    LateGame(data);
    platform::Application::SetPersistentDataPath(data.string());
    ASSERT_NE(S::SaveSystem::LoadStation(), nullptr);
    S::Saves::SaveData& save = *S::SaveSystem::data;
    for (auto* kind : {&save.workerDroneData, &save.miningDroneData, &save.combatDroneData, &save.sentryData})
        if (*kind) (*kind)->components.emplace();
    ASSERT_TRUE(S::SaveSystem::SaveStation());
    S::SaveSystem::data.reset();
}

// The late game's module component titles: the program that wrote it named the components itself
// ("Component 6.1"), and the game keeps a saved title.
std::set<std::string> LateGameTitles() {
    const S::Saves::SaveData save = testsupport::LateGameSave();
    std::set<std::string> titles;
    for (const S::Saves::StarSystem& system : *save.starSystems) {
        if (!system.spaceStation) continue;
        for (const S::StationModuleData& module : *system.spaceStation->stationModules)
            for (const auto& component : *module.components)
                if (component.title) titles.insert(*component.title);
    }
    return titles;
}

// The late game's guests' names: the program that wrote it named them itself ("Guest 12").
std::set<std::string> LateGameGuests() {
    const S::Saves::SaveData save = testsupport::LateGameSave();
    std::set<std::string> names;
    for (const S::Saves::StarSystem& system : *save.starSystems)
        if (system.spaceStation && system.spaceStation->guests)
            for (const auto& guest : *system.spaceStation->guests)
                if (guest.name) names.insert(*guest.name);
    return names;
}

// Every frame of a case is drawn by the software renderer at the case's size, so a case plays only the
// frames its screen needs to settle.
const std::string kContinue = "frames 3\nclick Canvas/ContinueButton\nframes 2\n";

// The expedition panel with the tutorial run's details open, and sending the first idle drone on it.
const std::string kExpedition = kContinue +
                                "click Canvas/MainOverlay/NavBar/ExpeditionButton\nframes 2\n"
                                "click Canvas/ExpeditionUI/Tabs/AvailablePanel/Offers/ExpeditionList/Content/"
                                "Expedition\nframes 2\n";
const std::string kSendFirstShip =
    "click Canvas/ExpeditionUI/Tabs/AvailablePanel/Details/DetailList/Content/ShipList/AvailableShips/Ship\n"
    "click Canvas/ExpeditionUI/Tabs/AvailablePanel/Details/GoButton\nframes 2\n";

// The build panel, reached once the introductions that cover it are closed.
const std::string kBuildPanel = kContinue + "click Canvas/MainOverlay/MainTutorial/Dialogue/SkipButton\nframes 2\n"
                                            "click Canvas/MainOverlay/ExpeditionButtonTutorial/Panel1/SkipButton\n"
                                            "click Canvas/MainOverlay/NavBar/BuildButton\nframes 2\n";

const std::string kModulePanels = kContinue + "click Canvas/MainOverlay/NavBar/ModulesButton\nframes 3\n";

// The late game's main view past the offline report and the introductions: six damaged modules, whose
// markers stack at the edge of a phone held upright.
const std::string kLateMainView = kContinue + "click Canvas/OfflineReport/Dialog/CloseButton\nframes 2\n"
                                  "click Canvas/MainOverlay/MainTutorial/Dialogue/SkipButton\nframes 2\n"
                                  "click Canvas/MainOverlay/ExpeditionButtonTutorial/Panel1/SkipButton\nframes 2\n";

// The construction panel of the late game.
const std::string kLateConstruction = kLateMainView + "click Canvas/MainOverlay/NavBar/ResearchButton\nframes 2\n"
                                      "click Canvas/ConstructionTutorial/Panel1/SkipButton\nframes 2\n";

// The modules screen of the late game.
const std::string kLateModulePanels = kLateMainView + "click Canvas/MainOverlay/NavBar/ModulesButton\nframes 3\n";

const std::string kFirstComponent = "Canvas/ModuleUpgradePanel/Components/ComponentContainer/ModuleComponent";
const std::string kCommandCenterRepair = "World/Station/Structure/CommandCenter/DamageCanvas/DamagePanel/Repair";

const std::vector<View>& Views() {
    static const std::vector<View> views = {
        {"Welcome", "frames 3\n"},
        {"WelcomeClaimed", "frames 3\nclick Canvas/Calendar/Day1\nframes 2\n"},
        {"MainView", kContinue},
        {"ResourceDetail", kContinue + "click Canvas/MainOverlay/ResourceBar/Radioactive\nframes 2\n"},
        {"DronePanel", kContinue + "click Canvas/MainOverlay/NavBar/DroneButton\nframes 3\n"},
        {"DronePurchase", kContinue + "click Canvas/MainOverlay/NavBar/DroneButton\nframes 3\n"
                          "click Canvas/DronePanel/Arms/Slots/Dock3/AddDroneButton\nframes 2\n"},
        {"ModulePanels", kModulePanels},
        {"DroneUpgrades", kContinue + "click Canvas/MainOverlay/NavBar/ResearchButton\nframes 2\n"
                          "click Canvas/ResearchUI/Selectors/DronesButton\nframes 2\n"
                          "click Canvas/ResearchUI/DroneSelector/MiningButton\nframes 2\n"},
        {"ExpeditionsAvailable", kExpedition},
        {"ExpeditionsCurrent", kExpedition + kSendFirstShip + "click Canvas/ExpeditionUI/TabBar/CurrentButton\nframes 2\n"},
        {"ExpeditionsCompleted",
         kExpedition + kSendFirstShip + "click Canvas/ExpeditionUI/TabBar/CurrentButton\nframes 2\n"
                                        "click Canvas/ExpeditionUI/Tabs/CurrentPanel/CurrentList/Content/"
                                        "CurrentExpedition/CompleteNowButton\nframes 2\n"
                                        "click Canvas/ExpeditionUI/TabBar/CompletedButton\nframes 2\n"},
        // The build panel opens over the overlay: a player first closes the introductions that cover it.
        {"BuildPanel", kBuildPanel + "click Canvas/BuildUI/Cards/Content/FabricationItem\nframes 3\n"},
        {"BuildPanelLongQueue", kBuildPanel + "frames 2\n", QueuedStation},
        {"QueueEntryQuestion", kBuildPanel + "click Canvas/MainOverlay/BuildQueueView/BuildQueue/BuildQueueItem\nframes 2\n",
         QueuedStation},
        {"Storage", kBuildPanel + "click Canvas/BuildUI/Header/StorageButton\nframes 2\n", StockedStation},
        {"ResearchPanel", kContinue + "click Canvas/MainOverlay/NavBar/ResearchButton\nframes 2\n"},
        {"Technologies", kContinue + "click Canvas/MainOverlay/NavBar/ResearchButton\nframes 2\n"
                                     "click Canvas/ResearchUI/Selectors/TechnologiesButton\nframes 2\n"},
        {"PauseMenu", kContinue + "click Canvas/MainOverlay/NavBar/PauseButton\nframes 2\n"},
        {"SaveTransferDialog", kContinue + "click Canvas/MainOverlay/NavBar/PauseButton\nframes 2\n"
                               "click Canvas/PauseUI/Content/Column/ExportButton\nframes 2\n"},
        // The guests' panel of a late game, two hundred of them on board.
        {"PersonnelPanel", kContinue + "click Canvas/OfflineReport/Dialog/CloseButton\nframes 2\n"
                                       "click Canvas/MainOverlay/NavBar/PersonnelButton\nframes 2\n", LateGame,
         "Canvas/PersonnelUI", LateGameGuests},
        // With the sentry research done, the drone panel's switch to the sentry view shows below the arrows.
        {"DronePanelSentry", kContinue + "click Canvas/MainOverlay/NavBar/DroneButton\nframes 3\n",
         [](const fs::path& data) {
             EditedStation(data, [](S::SpaceStationData& station) {
                 Module(station, StationModuleTypes::DroneControl).moduleLevel = 5;
                 for (auto& topic : *S::SaveSystem::data->researchItems) topic.IsUnlocked = true;
             });
         }},
        {"ResearchAllModules", kContinue + "click Canvas/MainOverlay/NavBar/ResearchButton\nframes 2\n", ResearchedStation},
        {"TechnologiesResearched", kContinue + "click Canvas/MainOverlay/NavBar/ResearchButton\nframes 2\n"
                                   "click Canvas/ResearchUI/Selectors/TechnologiesButton\nframes 2\n", ResearchedStation},
        // The two modules a new game has built, with every component research adds.
        {"ResearchedCommandCenter", kModulePanels, ResearchedStation},
        {"ResearchedDroneControl", kModulePanels + "click Canvas/ModulePanels/DronesTab\nframes 2\n", ResearchedStation},
        {"StationPanel", kContinue + "click Canvas/MainOverlay/NavBar/StationButton\nframes 2\n"},
        {"ModuleUpgrade", kContinue + "click Canvas/MainOverlay/NavBar/StationButton\nframes 2\n"
                                      "click Canvas/StationUI/Content/ModuleList/ModuleRow\nframes 2\n"},
        {"ModuleUpgradeComponent", kContinue + "click Canvas/MainOverlay/NavBar/ResearchButton\nframes 2\n"
                                               "click " + kFirstComponent + "\nframes 2\n"},
        {"DamageMarkers", kContinue + "frames 5\n", DamagedStation},
        {"DamageRepair", kContinue + "frames 5\nclick " + kCommandCenterRepair + "\nframes 2\n", DamagedStation},
        {"Map", kContinue + "click Canvas/MainOverlay/NavBar/MapButton\nframes 2\n"},
        {"DronePanelArm1", kContinue + "click Canvas/MainOverlay/NavBar/DroneButton\nframes 3\n"
                           "click Canvas/DronePanel/Arms/Slots/Dock3/AddDroneButton\nframes 2\n"
                           "click Canvas/DronePanel/NewDronePanel/Kinds/MiningDrone/Resources/BuyButton\nframes 2\n"
                           "click Canvas/DronePanel/NewDronePanel/Header/CloseButton\nframes 2\n"
                           // The arms turn 1.8 degrees a frame: the quarter turn and its stop take 51.
                           "click Canvas/DronePanel/Arms/ArmView/NextButton\nframes 55\n",
         TwoArmStation},
        {"ModuleUpgradeRunning", kContinue + "click Canvas/MainOverlay/NavBar/ResearchButton\nframes 2\n",
         UpgradingStation},
        {"SponsorCard", kContinue + "click Canvas/MainOverlay/NavBar/ResearchButton\nframes 2\n"
                        "click Canvas/ModuleUpgradePanel/Details/AdButton\nframes 2\n",
         UpgradingStation, "SponsorBreak"},
        // Every module kind's button in the station selector, the last one chosen.
        {"LateMainView", kLateMainView, LateGame},
        {"LateConstruction", kLateConstruction + "click Canvas/ResearchUI/StationSelector/Module6\nframes 2\n",
         LateGame, "", LateGameTitles},
        // The drone kinds with the sentry, on the combat drone's page with every part research adds.
        {"LateCombatDrones", kLateConstruction + "click Canvas/ResearchUI/Selectors/DronesButton\nframes 2\n"
                             "click Canvas/ResearchUI/DroneSelector/CombatButton\nframes 2\n", LateGameOwnDroneParts},
        // Each module's panel of the late game, with every component its research adds.
        {"LateModuleCommand", kLateModulePanels + "click Canvas/ModulePanels/CommandTab\nframes 2\n", LateGame, "", LateGameTitles},
        {"LateModuleDrones", kLateModulePanels + "click Canvas/ModulePanels/DronesTab\nframes 2\n", LateGame, "", LateGameTitles},
        {"LateModuleIndustry", kLateModulePanels + "click Canvas/ModulePanels/IndustryTab\nframes 2\n", LateGame, "", LateGameTitles},
        {"LateModulePower", kLateModulePanels + "click Canvas/ModulePanels/PowerTab\nframes 2\n", LateGame, "", LateGameTitles},
        {"LateModuleFarm", kLateModulePanels + "click Canvas/ModulePanels/FarmTab\nframes 2\n", LateGame, "", LateGameTitles},
        {"LateModuleHomes", kLateModulePanels + "click Canvas/ModulePanels/HomesTab\nframes 2\n", LateGame, "", LateGameTitles},
        {"LateModuleDock", kLateModulePanels + "click Canvas/ModulePanels/DockTab\nframes 2\n", LateGame, "", LateGameTitles},
        // Every research card done, its unlock panel gone.
        {"LateTechnologies", kLateConstruction + "click Canvas/ResearchUI/Selectors/TechnologiesButton\nframes 2\n", LateGame},
        {"MainIntroductionBar", kContinue + "click Canvas/MainOverlay/MainTutorial/Dialogue/NextButton\n"
                                            "click Canvas/MainOverlay/MainTutorial/Dialogue/NextButton\n"
                                            "click Canvas/MainOverlay/MainTutorial/Dialogue/NextButton\n"
                                            "click Canvas/MainOverlay/MainTutorial/Panel2/NextButton\nframes 2\n"},
    };
    return views;
}

struct Case {
    View view;
    ScreenSize size;
    // The language chosen in the settings file ("de"); empty: none chosen.
    std::string language;
    std::string name() const { return view.name + "_" + size.name() + (language.empty() ? "" : "_" + language); }
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name(); }

// Texts of a screen in Russian that still hold Latin letters: a word the table lacks, or a unit of an
// amount or a countdown ("1.5K", "4m 59s") that kept its English form. The close cross, file paths and the
// game's name are not words of it; item names and our own sponsor card are: they read in the player's
// language.
std::vector<std::string> LatinTexts(const nlohmann::json& dump, const std::set<std::string>& savedNames) {
    std::vector<std::string> found;
    for (const nlohmann::json& o : dump["objects"]) {
        const std::string text = o.value("text", std::string());
        const std::string path = o.value("path", std::string());
        if (std::none_of(text.begin(), text.end(), [](unsigned char ch) { return std::isalpha(ch); })) continue;
        if (text == "X" || text == "Farholm" || text[0] == '/' || savedNames.contains(text))
            continue;
        found.push_back(path + " (\"" + text + "\")");
    }
    return found;
}

class Layout : public ::testing::TestWithParam<Case> {};

TEST_P(Layout, FitsTheScreen) {
    const Case& c = GetParam();
    const std::string name = c.name();
    fs::path dir = testsupport::MakeTempDir("farholm-layout-" + name);
    if (!c.language.empty()) {
        fs::create_directories(dir / "data");
        std::ofstream(dir / "data/settings.json") << R"({"language":")" << c.language << R"("})";
    }
    fs::path shots = LAYOUT_SHOTS_DIR;
    fs::create_directories(shots);
    fs::path dumpFile = dir / "layout.json";
    if (c.view.prepare) {
        c.view.prepare(dir / "data");
        if (HasFatalFailure()) return;
    }
    const fs::path shot = shots / (name + ".png");
    std::ofstream(dir / "script.txt") << c.view.script << "dump " << dumpFile.string() << "\n"
                                      << (kSanitized ? "" : "screenshot " + shot.string() + "\n") << "quit\n";
    const testsupport::CommandRun run = testsupport::RunGame(kStart + (dir / "data").string() + " --size " +
                                                             c.size.name() + " --script " + (dir / "script.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::ifstream in(dumpFile);
    nlohmann::json dump = nlohmann::json::parse(in);
    if (!c.view.only.empty()) {
        nlohmann::json& objects = dump["objects"];
        const size_t before = objects.size();
        for (auto it = objects.begin(); it != objects.end();)
            it = it->value("path", "").rfind(c.view.only, 0) == 0 ? it + 1 : objects.erase(it);
        ASSERT_LT(objects.size(), before);
        ASSERT_FALSE(objects.empty()) << "nothing under " << c.view.only;
    }
    std::vector<std::string> problems = LayoutViolations(dump, c.size.width, c.size.height);
    std::string all;
    for (const auto& p : problems) all += "  " + p + "\n";
    EXPECT_TRUE(problems.empty()) << name << (kSanitized ? "" : " (screenshot: " + shot.string() + ")") << ":\n"
                                  << all;
    if (c.language == "ru") {
        std::string latin;
        const std::set<std::string> names = c.view.savedNames ? c.view.savedNames() : std::set<std::string>{};
        for (const auto& t : LatinTexts(dump, names)) latin += "  " + t + "\n";
        EXPECT_TRUE(latin.empty()) << name << " shows words the table does not translate:\n" << latin;
    }
    fs::remove_all(dir);
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const View& v : Views())
        for (const ScreenSize& s : LayoutSizes()) cases.push_back({v, s, ""});
    // The long languages on a phone held upright and on the smallest window; under the sanitizers on
    // the phone alone.
    const std::vector<ScreenSize> translated =
        kSanitized ? std::vector<ScreenSize>{{1080, 1920}} : std::vector<ScreenSize>{{1080, 1920}, {1280, 720}};
    for (const char* language : {"de", "ru"})
        for (const View& v : Views())
            for (const ScreenSize& s : translated) cases.push_back({v, s, language});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, Layout, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name(); });

// --- a meteor storm at red alert with visitors docked, a full build queue and every perk on offer ---

// No script reaches an incident (the first is minutes away) so the main view is played in this process,
// drawn by the client in a window without a display, and dumped as the script's dump would.
class PlayedInProcess : public testsupport::SaveFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    static void Play(double seconds) {
        for (double t = 0; t < seconds; t += 0.1) platform::Engine::RunFrame(0.1f);
    }
    static void Skip(const std::string& overlay) {
        if (platform::GameObject* o = platform::GameObject::Find(overlay); o && o->activeInHierarchy())
            platform::ui::EventSystem::Click(platform::GameObject::Find(overlay + "/Panel1/SkipButton"));
    }
    // A new game's main view with the introductions that cover it closed.
    static void OpenMainView() {
        scenes::RegisterScenes();
        platform::Engine::LoadScene(scenes::kMainView);
        Play(0.3);
        ASSERT_TRUE(platform::ui::EventSystem::Click(
            platform::GameObject::Find("Canvas/MainOverlay/MainTutorial/Dialogue/SkipButton")));
        Play(0.2);
        Skip("Canvas/MainOverlay/ExpeditionButtonTutorial");
    }
    // Draws two frames, leaves the screenshot `shotName` and checks the layout of what is shown.
    static void CheckShown(platform::Backend& backend, const std::string& shotName, ScreenSize size) {
        for (int i = 0; i < 2; ++i) {
            backend.PollEvents();
            platform::Engine::RunFrame(1 / 30.0f);
            backend.Present();
        }
        const fs::path shot = fs::path(LAYOUT_SHOTS_DIR) / (shotName + ".png");
        fs::create_directories(shot.parent_path());
        std::string error;
        ASSERT_TRUE(backend.Screenshot(shot.string(), error)) << error;
        std::string all;
        for (const std::string& p :
             LayoutViolations(nlohmann::json::parse(app::DumpActiveScene()), size.width, size.height))
            all += "  " + p + "\n";
        EXPECT_EQ(all, "") << "screenshot: " << shot.string();
    }
};

using StormWithVisitors = PlayedInProcess;

// floor(1 + 20 / 2) slots, and one more for the station-wide worker bonus a late game adds to the level.
constexpr int kFullestQueue = 12;

TEST_P(StormWithVisitors, NeitherTheBannerNorTheSideColumnsHideEachOther) {
    namespace In = S::Incidents;
    const ScreenSize size = GetParam();
    std::string error;
    std::unique_ptr<platform::Backend> backend = e2e::OffscreenClient(size.width, size.height, error);
    ASSERT_TRUE(backend) << error;

    OpenMainView();
    if (HasFatalFailure()) return;
    S::Plans::FabricationManager& fabrication = *S::Plans::FabricationManager::instance;
    ASSERT_FALSE(fabrication.VisibleCatalog.empty());
    // The left edge at its fullest: the queue of a crafting component at its top level, and (once the
    // visitors are in, as an offer lasts 40 seconds) an offer of every perk kind below it.
    for (int i = 0; i < kFullestQueue; ++i)
        fabrication.AddToBuildQueue(fabrication.VisibleCatalog.front(), platform::Clock::Now() + platform::TimeSpan::FromHours(1));

    // Visitors through the gates until two are docked; the list's introduction is put away.
    for (int i = 0; i < 3; ++i) S::Ships::ShipManager::instance->SpawnShip();
    for (int s = 0; s < 600 && S::TradeTransaction::OpenCount() < 2; ++s) {
        Play(1);
        Skip("Canvas/MainOverlay/TradeStartTutorial");
    }
    ASSERT_GE(S::TradeTransaction::OpenCount(), 2);
    for (const std::shared_ptr<S::Perks::Perk>& perk : S::Perks::PerkManager::instance->perks)
        S::Perks::PerkManager::instance->AddPerk(perk);

    // A storm, drawn the way the game draws one, at its red alert.
    uint64_t seed = 1;
    for (platform::Random::InitState(seed); platform::Random::Range(0, 2) != 0; platform::Random::InitState(++seed)) {
    }
    platform::Random::InitState(seed);
    In::AlertManager& alerts = *In::AlertManager::instance;
    alerts.CreateIncident();
    // Its hits leave the modules whole: a damage marker follows its module across the view, under the
    // overlay, wherever the camera puts it, which no layout can keep clear.
    In::MeteorStorm::instance->damage = 0;
    Play(12);
    ASSERT_TRUE(alerts.redAlertImage->gameObject()->activeInHierarchy());
    ASSERT_GE(S::TradeTransaction::OpenCount(), 2) << "still docked";
    CheckShown(*backend, "StormWithVisitors_" + size.name(), size);
}

INSTANTIATE_TEST_SUITE_P(Screens, StormWithVisitors, ::testing::ValuesIn(LayoutSizes()),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) { return info.param.name(); });

// --- a trader docked in German: the trade list's entry and the trade panel, whose words run longest ---

// The introductions closed, one trader spawned and docked, its entry tapped.
class TraderInGerman : public PlayedInProcess {
protected:
    void TearDown() override {
        S::Localizations::LocalizationSystem::Reset();
        PlayedInProcess::TearDown();
    }
};

TEST_P(TraderInGerman, TheListAndTheTradePanelFit) {
    const ScreenSize size = GetParam();
    std::string error;
    std::unique_ptr<platform::Backend> backend = e2e::OffscreenClient(size.width, size.height, error);
    ASSERT_TRUE(backend) << error;
    S::Localizations::LocalizationSystem::SetLanguage(S::Localizations::LocalizationSystem::Language::German);

    OpenMainView();
    if (HasFatalFailure()) return;
    S::Ships::ShipManager::instance->SpawnShip();
    for (int s = 0; s < 600 && S::TradeTransaction::OpenCount() < 1; ++s) Play(1);
    ASSERT_GE(S::TradeTransaction::OpenCount(), 1);
    Skip("Canvas/MainOverlay/TradeStartTutorial");
    Play(0.2);

    CheckShown(*backend, "TraderDocked_" + size.name() + "_de", size);
    ASSERT_TRUE(platform::ui::EventSystem::Click(platform::GameObject::Find("Canvas/MainOverlay/TradeList/TradeEntry")));
    Play(0.2);
    Skip("Canvas/TradeUI/TradeTutorial");
    CheckShown(*backend, "TradePanel_" + size.name() + "_de", size);
}

INSTANTIATE_TEST_SUITE_P(Screens, TraderInGerman, ::testing::ValuesIn(LayoutSizes()),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) { return info.param.name(); });

}  // namespace
