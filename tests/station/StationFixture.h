#pragma once

#include <vector>

#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "scenes/station/StationBuilder.h"
#include "station/SpaceStation.h"
#include "support/SaveFixture.h"
#include "ui/AudioManager.h"

namespace stationtest {

namespace S = com::Kelmora::Farholm::Scripts;
using S::SpaceStation;
using S::SpaceStationData;
using S::StationModuleData;
using S::StationComponents::ModuleComponentData;

// A data folder, the simulated clock and a save record with one station in it; the station object and
// an audio service are made on demand.
class StationFixture : public testsupport::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        platform::Audio::ClearPlayedForTesting();
    }

    // A save with one star system and an empty station, as a new game has before its modules.
    SpaceStationData& NewRecord() {
        SaveSystem::data.emplace();
        S::Saves::StarSystem system;
        system.spaceStation.emplace();
        system.jumpGates.emplace();
        SaveSystem::data->starSystems->push_back(std::move(system));
        return Record();
    }

    SpaceStationData& Record() { return *SaveSystem::GetSelectedSpaceStationData(); }

    StationModuleData& AddRecord(StationModuleTypes type, int level) {
        StationModuleData module(type);
        module.moduleLevel = level;
        module.isLocked = level == 0;
        Record().stationModules->push_back(std::move(module));
        return Record().stationModules->back();
    }

    static ModuleComponentData Component(StationAttribyteTypes attribute, StationModuleTypes module,
                                         int level, int workers = 0) {
        ModuleComponentData c;
        c.attributeType = attribute;
        c.moduleType = module;
        c.level = level;
        c.assignedWorkers = workers;
        return c;
    }

    // The station object with the game's module templates. It becomes the instance at once; it starts
    // (and loads the station file) in the first frame.
    SpaceStation* MakeStation() {
        platform::GameObject* root = platform::GameObject::Create("Station");
        platform::GameObject* structure = platform::GameObject::Create("Structure", root);
        auto* station = root->AddComponent<SpaceStation>();
        station->structure = structure;
        for (int kind = 0; kind <= static_cast<int>(StationModuleTypes::Drydock); ++kind)
            station->stationModules.push_back(scenes::ModuleTemplate(static_cast<StationModuleTypes>(kind)));
        return station;
    }

    // An audio service that knows the sounds the station plays, so tests can see which ones did.
    S::AudioManager* MakeAudio() {
        auto* audio = platform::GameObject::Create("AudioManager")->AddComponent<S::AudioManager>();
        for (const char* name : {"Ambient", "Select", "Close", "Error"}) {
            S::Sound sound;
            sound.audioClip = platform::Audio::Clip(name);
            sound.name = name;
            audio->sounds.push_back(sound);
        }
        audio->InitAudioManager();
        return audio;
    }

    static std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const auto& played : platform::Audio::PlayedForTesting()) names.push_back(played.clip);
        return names;
    }

    // Writes the record as the station file, so a starting station finds it.
    void SaveRecord() { ASSERT_TRUE(SaveSystem::SaveStation()); }

    static void Frame(float seconds = 0.05f) { platform::Engine::RunFrame(seconds); }
};

}  // namespace stationtest
