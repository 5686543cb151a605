/*
 * Runs the main view for build queue tests and offers short ways to drive and inspect it.
 * StartMainView must come first, because the other helpers reach the station and the fabrication
 * manager through their static instances. Tests then add items, let time pass with Frame or Wait,
 * and read back cards, queue entries, sounds and visible objects.
 */
#pragma once

#include <string>
#include <vector>

#include "fabrication/BuildQueueIcon.h"
#include "fabrication/FabricationItemManager.h"
#include "fabrication/FabricationManager.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "scenes/Scenes.h"
#include "station/SpaceStation.h"
#include "support/SaveFixture.h"

namespace queuetest {

namespace S = com::Kelmora::Farholm::Scripts;
using S::Plans::BuildQueueIcon;
using S::Plans::FabricationItemManager;
using S::Plans::FabricationManager;
using S::Plans::ItemData;

// The real main view on the simulated clock, with a few test items laid into its catalog.
class QueueFixture : public testsupport::SaveFixture {
protected:
    void StartMainView() {
        scenes::RegisterScenes();
        platform::Engine::LoadScene(scenes::kMainView);
        // One frame lets the loaded scene start up; the sounds recorded until then are dropped
        // afterwards.
        Frame();
        platform::Audio::ClearPlayedForTesting();
    }

    static void Frame(float seconds = 0.05f) { platform::Engine::RunFrame(seconds); }
    // Moves the clock and then runs a single frame of the same length, so code that reads the
    // clock and code that adds up frame time agree. Wait(10) is one step of ten seconds, not many
    // small ones.
    static void Wait(double seconds) {
        platform::Clock::Advance(seconds);
        Frame(static_cast<float>(seconds));
    }

    static S::SpaceStation& Station() { return *S::SpaceStation::instance; }
    static FabricationManager& Fabrication() { return *FabricationManager::instance; }

    // An unlocked item with a recipe of `minerals` and a build time, revealed and carded.
    static ItemData& AddItem(int id, int buildSeconds, int category = 0, int minerals = 10) {
        ItemData item;
        item.Id = id;
        item.ItemName = "TestItem" + std::to_string(id);
        item.Category = category;
        item.RequiredItemId = -1;
        item.MineralAmount = minerals;
        item.BuildTimeInSeconds = buildSeconds;
        item.IsUnlocked = true;
        item.IsDisplayed = true;
        Fabrication().catalog.push_back(item);
        // Must follow the push and precede the card list: it copies displayed items to the visible
        // list and also fills in NextLevelCount, which is not set above.
        Fabrication().BuildVisibleCatalog();
        Fabrication().BuildFabricationList(-1);
        // Looked up again by id so the caller gets the catalog's entry and not the local copy.
        // Adding another item may invalidate it.
        return *Fabrication().GetCatalogItem(id);
    }

    // Returns null when the item has no card, so check the result before using it.
    static FabricationItemManager* Card(int id) {
        for (FabricationItemManager* card : Fabrication().Cards())
            if (card->index == id) return card;
        return nullptr;
    }

    // Keeps queue order, and an item queued twice appears twice.
    static std::vector<int> QueuedIds() {
        std::vector<int> ids;
        for (const BuildQueueIcon* entry : Fabrication().QueueEntries()) ids.push_back(entry->itemId);
        return ids;
    }

    // The command center's crafting component at `level`, no workers anywhere.
    static void SetCraftingLevel(int level) {
        // Changes the component through the running station instead of adding a record to the
        // save.
        Station().UpdateModuleComponentLevel(::StationModuleTypes::CommandCenter, ::StationAttribyteTypes::Crafting,
                                             level);
    }

    static std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const auto& played : platform::Audio::PlayedForTesting()) names.push_back(played.clip);
        return names;
    }

    // A path that finds nothing and an object under an inactive parent both count as not shown.
    static bool Shown(const std::string& path) {
        platform::GameObject* o = platform::GameObject::Find(path);
        return o && o->activeInHierarchy();
    }
};

}  // namespace queuetest
