#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// A new, empty folder under the system's temporary folder, named `prefix` and a unique ending: the
// same tests may run at the same time from several build trees on one machine, and must not clear or
// read each other's files.
std::filesystem::path MakeTempDir(const std::string& prefix);

}  // namespace testsupport
