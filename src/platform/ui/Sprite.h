#pragma once

#include <string>

#include "platform/core/Math.h"

namespace platform {

// A picture by resource name ("Icons/GasIcon"). The resource loader fills `file` with the picture
// it found (empty: none, drawn as a placeholder) and `size` with its pixel size when known; an empty
// name means no picture at all. preserveAspect and layouts asking for an image's natural size use
// `size`.
struct Sprite {
    std::string name;
    std::string file;
    Vector2 size{0, 0};

    Sprite() = default;
    Sprite(std::string n, std::string f = {}, Vector2 s = {0, 0})
        : name(std::move(n)), file(std::move(f)), size(s) {}

    bool isPlaceholder() const { return file.empty(); }
    explicit operator bool() const { return !name.empty(); }
    // Two sprites are the same picture when they name the same resource.
    friend bool operator==(const Sprite& a, const Sprite& b) { return a.name == b.name; }
};

}  // namespace platform
