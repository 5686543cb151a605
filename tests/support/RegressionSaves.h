#pragma once

#include <filesystem>
#include <string>

#include "persistence/records/SaveData.h"

namespace testsupport {

// A file of tests/saves: station and catalog files the runtime's own serialiser wrote, kept so the
// game's reading and writing are checked against them without the runtime at hand.
std::filesystem::path RegressionSave(const std::string& name);

// The folder of the save reader's fuzz seeds (fuzz/corpus/nrbf_reader): saves, a catalog and streams of
// other records.
std::filesystem::path FuzzSeeds();

// The rich late game of tests/saves (seven modules with components, forty ships, two hundred guests,
// a hundred finished expeditions, every research topic), read as the game reads it: the one late-game
// save the tests and the benchmarks share.
com::Kelmora::Farholm::Scripts::Saves::SaveData LateGameSave();

}  // namespace testsupport
