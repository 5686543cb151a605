/*
 * Gives fabrication tests a small world of their own: an in-memory save, a temporary data folder,
 * and the station, catalog and storage components. SetUp creates the save before the components,
 * and TearDown takes the engine down before it clears the save and the folder. The helpers write
 * straight into the save record or the catalog, so tests can set up levels and items without
 * running the game.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fabrication/FabricationManager.h"
#include "fabrication/StorageManager.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/io/Application.h"
#include "station/SpaceStation.h"
#include "support/EngineFixture.h"
#include "ui/AudioManager.h"

namespace fabtest {

namespace Scripts = com::Kelmora::Farholm::Scripts;
using Scripts::Plans::ItemData;

// A loaded save with one empty station, a station object that only answers resource questions (its
// start-up is switched off), and the catalog and storage services, in a data folder of its own.
class FabricationFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer and not a
        // literal. The unique folder keeps test runs from sharing files.
        std::string pattern = (std::filesystem::temp_directory_path() / "farholm-fab-XXXXXX").string();
        dataDir = mkdtemp(pattern.data());
        platform::Application::SetPersistentDataPath(dataDir);

        Scripts::SaveSystem::data.emplace();
        Scripts::Saves::StarSystem system;
        // The station must exist before record() is used, because record() dereferences the
        // selected station without checking.
        system.spaceStation.emplace();
        system.jumpGates.emplace();
        Scripts::SaveSystem::data->starSystems->push_back(std::move(system));

        station = platform::GameObject::Create("SpaceStation")->AddComponent<Scripts::SpaceStation>();
        station->SetEnabled(false);
        fabrication = platform::GameObject::Create("FabricationManager")
                          ->AddComponent<Scripts::Plans::FabricationManager>();
        storage =
            platform::GameObject::Create("StorageManager")->AddComponent<Scripts::Plans::StorageManager>();
        // Drops sounds recorded so far, so that a test counts only those it causes itself.
        platform::Audio::ClearPlayedForTesting();
    }

    void TearDown() override {
        EngineFixture::TearDown();
        Scripts::SaveSystem::data.reset();
        platform::Audio::ClearPlayedForTesting();
        std::filesystem::remove_all(dataDir);
    }

    Scripts::SpaceStationData& record() { return *Scripts::SaveSystem::GetSelectedSpaceStationData(); }

    // Gives the station a module of that kind and level, with one component of `attribute` at
    // `componentLevel` when asked.
    Scripts::StationModuleData& AddModuleRecord(::StationModuleTypes type, int level) {
        Scripts::StationModuleData module(type);
        module.moduleLevel = level;
        module.isLocked = false;
        record().stationModules->push_back(std::move(module));
        // Use the reference before adding another module, since growing the list may move the
        // records.
        return record().stationModules->back();
    }

    // Each call appends a new command center and does not change an earlier one, so call it once
    // per test.
    void SetCraftingLevel(int level) {
        auto& command = AddModuleRecord(::StationModuleTypes::CommandCenter, 1);
        Scripts::StationComponents::ModuleComponentData crafting;
        crafting.attributeType = ::StationAttribyteTypes::Crafting;
        crafting.moduleType = ::StationModuleTypes::CommandCenter;
        crafting.level = level;
        command.components->push_back(crafting);
    }

    static ItemData Item(int id, int category = 0) {
        ItemData item;
        item.Id = id;
        item.ItemName = "TestItem" + std::to_string(id);
        item.Category = category;
        item.RequiredItemId = -1;
        // The target is worked out for a fresh item at level 0, which is 8 units for category 0. A
        // test that sets ItemLevel by hand has to set NextLevelCount too.
        item.NextLevelCount = item.CalculateNextLevelCount();
        return item;
    }

    // The returned reference may stop being valid when the next item is added, so look items up by
    // id once there are several.
    ItemData& Catalogued(ItemData item) {
        fabrication->catalog.push_back(std::move(item));
        return fabrication->catalog.back();
    }

    std::string dataDir;
    // The fixture never deletes these components; use the pointers only between SetUp and
    // TearDown.
    Scripts::SpaceStation* station = nullptr;
    Scripts::Plans::FabricationManager* fabrication = nullptr;
    Scripts::Plans::StorageManager* storage = nullptr;
};

}  // namespace fabtest
