/*
 * Builds paths from folder macros set at compile time, without checking that anything exists
 * there.
 */
#include "RegressionSaves.h"

#include "persistence/records/SaveRecordMaps.h"
#include "platform/io/File.h"

namespace testsupport {

std::filesystem::path RegressionSave(const std::string& name) {
    return std::filesystem::path(FARHOLM_SAVES_DIR) / name;
}

std::filesystem::path FuzzSeeds() { return FARHOLM_FUZZ_SEEDS_DIR; }

// Reads the file from disk again on each call; nothing is cached here.
com::Kelmora::Farholm::Scripts::Saves::SaveData LateGameSave() {
    return com::Kelmora::Farholm::Scripts::Saves::ReadSaveData(
        platform::File::ReadAllBytes(RegressionSave("late-game.station.kmv").string()));
}

}  // namespace testsupport
