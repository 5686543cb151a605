/*
 * Starts the main view scene for the research and perk tests and gives them short ways to step it,
 * reach its singletons and tap its objects. StartMainView has to come first, because Station,
 * Research and Topics follow the instance pointers or the loaded save directly. What they and Card
 * return are the live objects, so a change made by a test is what the next frame works on.
 */
#pragma once

#include <string>
#include <vector>

#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "research/ResearchItemDisplay.h"
#include "research/ResearchUIManager.h"
#include "research/TechResearch.h"
#include "scenes/Scenes.h"
#include "station/SpaceStation.h"
#include "support/SaveFixture.h"

namespace researchtest {

namespace S = com::Kelmora::Farholm::Scripts;
using S::Research::ResearchItem;
using S::Research::ResearchItemDisplay;
using S::Research::ResearchTypes;
using S::Research::ResearchUIManager;

// The real main view on the simulated clock, started from whatever station file the test wrote.
class ResearchFixture : public testsupport::SaveFixture {
protected:
    void StartMainView() {
        scenes::RegisterScenes();
        platform::Engine::LoadScene(scenes::kMainView);
        Frame();
    }

    static void Frame(float seconds = 0.05f) { platform::Engine::RunFrame(seconds); }
    // Jumps the clock over the whole span and then runs a single 0.05-second frame, so lifetimes
    // counted in frame time hardly move.
    static void Wait(double seconds) {
        platform::Clock::Advance(seconds);
        Frame();
    }

    static S::SpaceStation& Station() { return *S::SpaceStation::instance; }
    static ResearchUIManager& Research() { return *ResearchUIManager::instance; }
    static std::vector<ResearchItem>& Topics() { return *SaveSystem::data->researchItems; }
    // The reference points into the saved list itself. A missing topic throws, which ends the
    // test.
    static ResearchItem& Topic(ResearchTypes type) {
        for (ResearchItem& t : Topics())
            if (t.Index == static_cast<int>(type)) return t;
        throw std::runtime_error("no such topic");
    }

    // Gives null when no card has the index, so callers can assert on it.
    static ResearchItemDisplay* Card(int index) {
        for (const auto& card : Research().techResearch->cards())
            if (card && card->index == index) return card.get();
        return nullptr;
    }
    static ResearchItemDisplay* Card(ResearchTypes type) { return Card(static_cast<int>(type)); }

    static bool Click(platform::GameObject* object) { return platform::ui::EventSystem::Click(object); }
    static bool Click(const std::string& path) { return Click(platform::GameObject::Find(path)); }

    static bool Shown(const std::string& path) {
        platform::GameObject* o = platform::GameObject::Find(path);
        return o && o->activeInHierarchy();
    }
};

}  // namespace researchtest
