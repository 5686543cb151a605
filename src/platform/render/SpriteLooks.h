#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/core/Math.h"

namespace platform {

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
    uint32_t glyph = 0;            // icon font code point (platform/render/Glyphs.h), 0 for none
    Vector4 color{1, 1, 1, 1};     // the symbol's colour
    Vector4 plate{0, 0, 0, 0};     // the badge plate or the gradient's top colour
    Vector4 plateLow{0, 0, 0, 0};  // the gradient's bottom colour
    float radius = 0.2f;           // corner radius as a fraction of the shorter side
};

// The registry the client draws sprite names from. The engine knows the widget pieces (frames, knobs,
// marks), the backdrop and face folders and a fallback for any other name; what the game's own nouns
// look like ("mineral", "freighter") the game registers at start.
class SpriteLooks {
public:
    // A word of the game's: a name whose last part (lower-cased) contains `word` is drawn as a badge
    // with this symbol and colour. A word ending in '/' instead matches a folder at the start of the
    // name. Earlier words win, so the specific ones go first.
    struct Keyword {
        const char* word;
        uint32_t glyph;
        Vector4 color;
    };

    // Appends keywords after those already registered.
    static void AddKeywords(std::span<const Keyword> keywords);
    // One name's own look, ahead of every rule.
    static void Set(const std::string& spriteName, const SpriteLook& look);
    // Forgets everything registered; the engine's own rules stay.
    static void Clear();

    // The look of a sprite name such as "Icons/GasIcon", "Drones/MiningDrone" or "Faces/Face3".
    static SpriteLook LookOf(const std::string& spriteName);
    // Whether the name is drawn by a registered look or an engine rule rather than the fallback, which
    // only tells names apart.
    static bool HasOwnLook(const std::string& spriteName);
    // The tinted plate a registered keyword's symbol sits on, for looks set by name.
    static SpriteLook Badge(uint32_t glyph, Vector4 color);
};

}  // namespace platform
