#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "persistence/SaveBackups.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "platform/clock/Clock.h"
#include "platform/io/Application.h"
#include "platform/io/Debug.h"
#include "platform/io/File.h"
#include "platform/io/Resources.h"
#include "platform/util/Culture.h"

namespace testsupport {

// A fresh data folder, the simulated clock at a fixed local time, an empty debug log and no save loaded.
// `UseContent` points the resource loader at a folder of the test's own tables instead of the game's.
class SaveFixture : public EngineFixture {
protected:
    using SaveSystem = com::Kelmora::Farholm::Scripts::SaveSystem;

    static platform::DateTime Start() {
        return platform::DateTime(2024, 5, 1, 9, 30, 15, platform::DateTimeKind::Local);
    }

    void SetUp() override {
        EngineFixture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "farholm-save-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so the string must be writable. On failure the
        // assertion leaves SetUp here, with dataDir still empty.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
        platform::Application::SetPersistentDataPath(dataDir.string());
        platform::Culture::current = platform::Culture::EnUS();
        platform::Clock::UseSimulated(Start());
        platform::Debug::ClearForTesting();
        platform::File::SetFailWritesForTesting(false);
        ResetSaveSystem();
    }

    void TearDown() override {
        ResetSaveSystem();
        platform::File::SetFailWritesForTesting(false);
        platform::Resources::SetRoot("");
        platform::Clock::UseReal();
        // With an error code, a folder that cannot be removed does not throw out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
        EngineFixture::TearDown();
    }

    // These statics outlive a test, so they are cleared at both ends; otherwise one test's save
    // would reach the next.
    static void ResetSaveSystem() {
        SaveSystem::data.reset();
        SaveSystem::ExpeditionsLoaded = false;
        SaveSystem::buildQueueSource = nullptr;
        SaveSystem::keptAside.reset();
        SaveSystem::writesHeld = false;
        com::Kelmora::Farholm::Scripts::SaveBackups::ResetSession();
    }

    // A game with `money` and one star system holding an empty station (and, when asked, its gate list).
    static com::Kelmora::Farholm::Scripts::Saves::SaveData OneStationGame(double money = 0, bool withGates = false) {
        com::Kelmora::Farholm::Scripts::Saves::SaveData game;
        game.money = money;
        com::Kelmora::Farholm::Scripts::Saves::StarSystem system;
        system.spaceStation.emplace();
        if (withGates) system.jumpGates.emplace();
        game.starSystems->push_back(std::move(system));
        return game;
    }

    // The loaded game as a new game has it before its drones: one station with its gate list, the three
    // drone kinds usable at level 1.
    static void NewGameBeforeDrones() {
        SaveSystem::data = OneStationGame(0, true);
        for (auto* kind : {&SaveSystem::data->workerDroneData, &SaveSystem::data->miningDroneData,
                           &SaveSystem::data->combatDroneData}) {
            (*kind)->level = 1;
            (*kind)->isLocked = false;
        }
    }

    // The data folder's path for one of the save system's constants ("/station.kmv").
    std::string PathOf(const std::string& constant) const { return dataDir.string() + constant; }

    void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A file that cannot be opened reads as an empty vector, the same as an empty file.
    std::vector<uint8_t> ReadBytes(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Files in the data folder whose names start with `prefix`, sorted.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
            std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Writes <content>/Data/<name>.json and makes <content> the resource root.
    void UseContent(const std::string& name, const std::string& json) {
        // Lies inside the data folder, so it is removed with it. Further calls add tables to the
        // same root, and the same name replaces its table.
        std::filesystem::path root = dataDir / "content";
        std::filesystem::create_directories(root / "Data");
        std::ofstream(root / "Data" / (name + ".json"), std::ios::trunc) << json;
        platform::Resources::SetRoot(root.string());
    }

    bool LogMentions(const std::string& needle) const {
        for (const std::string& line : platform::Debug::RecentLines())
            if (line.find(needle) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path dataDir;
};

}  // namespace testsupport
