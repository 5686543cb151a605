#pragma once

#include <string>

#include "platform/core/Math.h"

namespace platform {

// A picture by resource name ("Icons/GasIcon"). The renderer resolves the name to a texture; an
// empty name means no picture. `size` is the picture's native size in pixels when known (0 when the
// loader could not tell), used by preserveAspect and by layouts asking for an image's natural size.
struct Sprite {
    std::string name;
    Vector2 size{0, 0};

    Sprite() = default;
    Sprite(std::string n, Vector2 s = {0, 0}) : name(std::move(n)), size(s) {}

    explicit operator bool() const { return !name.empty(); }
    bool operator==(const Sprite& other) const { return name == other.name; }
};

}  // namespace platform
