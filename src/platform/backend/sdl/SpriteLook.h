#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Math.h"

namespace platform::sdl {

// How a sprite name is drawn. There are no picture files: every name maps to a generated look, so a
// sprite is never an empty box.
struct SpriteLook {
    enum class Kind {
        Frame,     // a rounded panel or button face
        Circle,    // a round knob or dot
        Glyph,     // a bare symbol (check mark, arrow)
        Badge,     // a symbol on a tinted round plate: resources, items, drones, faces
        Backdrop,  // a full-size gradient with a faint symbol
    };
    Kind kind = Kind::Frame;
    uint32_t glyph = 0;            // FontAwesome code point, 0 for none
    Vector4 color{1, 1, 1, 1};     // the symbol's colour
    Vector4 plate{0, 0, 0, 0};     // the badge plate or the gradient's top colour
    Vector4 plateLow{0, 0, 0, 0};  // the gradient's bottom colour
    float radius = 0.2f;           // corner radius as a fraction of the shorter side
};

// The look of a sprite name such as "Icons/GasIcon", "Drones/MiningDrone" or "Faces/Face3".
SpriteLook LookOf(const std::string& spriteName);

}  // namespace platform::sdl
