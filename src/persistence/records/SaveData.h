/*
 * Holds the root record of the station file and the star systems nested in it. A default SaveData
 * starts with 100 money, its tutorial flags set, empty lists and four ready ship records. Its
 * fields stand in the same order as the member table in SaveRecordMaps.cpp, so a new field needs a
 * place in both.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "persistence/records/DailyReward.h"
#include "persistence/records/JumpGateData.h"
#include "persistence/records/ResearchItem.h"
#include "persistence/records/ShipData.h"
#include "persistence/records/SpaceStationData.h"
#include "platform/clock/Clock.h"
#include "platform/clock/DateTime.h"

namespace com::Kelmora::Farholm::Scripts::Saves {

// A star system with the player's station in it.
struct StarSystem {
    std::optional<SpaceStationData> spaceStation;
    std::optional<std::vector<JumpGateData>> jumpGates;
    int32_t starIndex = 0;

    bool operator==(const StarSystem&) const = default;
};

// The root of the station file: what belongs to the player rather than to one station.
struct SaveData {
    double money = 100;
    double crystal = 0;
    float musicVolume = 0.7f;
    float soundVolume = 0.7f;
    bool isMusicMuted = false;
    bool isSoundMuted = false;
    // Null is a third state beside false and true; a default record holds false.
    std::optional<bool> firstExpeditionStarted = false;
    // Present but empty, which does not compare equal to a null list.
    std::optional<std::vector<Welcome::DailyReward>> weeklyRewards = std::vector<Welcome::DailyReward>{};
    int32_t weekCount = 0;
    int32_t loggedDays = 0;
    int32_t dayOfWeek = 0;
    // Supplies ExpeditionSaveData::id, so setting it back could give two expeditions the same id.
    int32_t nextExpeditionId = 0;
    int32_t nextShipId = 0;
    platform::DateTime saveTime = platform::Clock::Now();  // when the record was created; never changed
    platform::DateTime lastLoggedDate;
    platform::DateTime nextVideoTime;
    int32_t systemIndex = 0;
    std::optional<std::vector<StarSystem>> starSystems = std::vector<StarSystem>{};
    bool droneTutorial = true;
    bool mainTutorial = true;
    bool tradeStartTutorial = true;
    bool tradePanelTutorial = true;
    bool constructionTutorial = true;
    bool mapTutorial = true;
    bool craftingTutorial = true;
    bool expeditionButtonTutorial = true;
    bool expeditionTutorial = true;
    bool sentryTutorial = true;
    // These four records exist from the start, each built for its own ship type; being optional,
    // they can still be null.
    std::optional<Ships::ShipData> workerDroneData = Ships::ShipData(Ships::ShipType::WorkerDrone);
    std::optional<Ships::ShipData> miningDroneData = Ships::ShipData(Ships::ShipType::MiningDrone);
    std::optional<Ships::ShipData> combatDroneData = Ships::ShipData(Ships::ShipType::CombatDrone);
    std::optional<Ships::ShipData> sentryData = Ships::ShipData(Ships::ShipType::Sentry);
    std::optional<std::vector<Research::ResearchItem>> researchItems = std::vector<Research::ResearchItem>{};

    // Includes saveTime, so two default records created at different moments are unequal.
    bool operator==(const SaveData&) const = default;
};

}  // namespace com::Kelmora::Farholm::Scripts::Saves
