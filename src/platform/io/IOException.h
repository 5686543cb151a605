#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A failed file operation. The message names the path and the operating system's reason; the game
// catches these at its boundaries, logs them and falls back.
class IOException : public std::runtime_error {
public:
    IOException(const std::string& message, std::string path, int error)
        : std::runtime_error(message), path_(std::move(path)), error_(error) {}

    const std::string& path() const { return path_; }
    // The errno value, 0 when none applies.
    int error() const { return error_; }

private:
    std::string path_;
    int error_;
};

}  // namespace platform
