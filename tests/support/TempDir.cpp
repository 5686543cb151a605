/*
 * Lets mkdtemp fill in the X's and create the folder, throwing when it cannot; removing the folder
 * is left to the caller.
 */
#include "TempDir.h"

#include <stdlib.h>

#include <stdexcept>

namespace testsupport {

std::filesystem::path MakeTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder like " + pattern);
    return pattern;
}

}  // namespace testsupport
