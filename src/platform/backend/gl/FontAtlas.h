#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::gpu {

enum class FontFace { Regular = 0, Bold = 1, Icons = 2 };

// Signed-distance glyphs of the game's fonts in one texture, rasterised on first use, so any text size
// draws crisp from the same atlas. Metrics are in pixels at kBaseSize; scale them to the size drawn.
class FontAtlas {
public:
    static constexpr float kBaseSize = 40;
    static constexpr int kAtlasSize = 1024;

    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen on the baseline, y up
        float advance = 0;
        bool visible = false;  // false for spaces and for characters no font has
    };

    // Loads the fonts from their Debian paths (or FARHOLM_DATA's fonts/ folder). False when even the
    // text font is missing.
    bool Load(std::string& error);
    bool loaded() const { return !fonts_[0].data.empty(); }

    const Glyph& Get(FontFace face, uint32_t codepoint);
    float Kern(FontFace face, uint32_t a, uint32_t b) const;
    float ascent(FontFace face) const { return fonts_[static_cast<int>(face)].ascent; }
    float descent(FontFace face) const { return fonts_[static_cast<int>(face)].descent; }
    float lineHeight(FontFace face) const { return fonts_[static_cast<int>(face)].lineHeight; }

    // The R8 atlas and whether it changed since the last ClearDirty.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    bool dirty() const { return dirty_; }
    void ClearDirty() { dirty_ = false; }

private:
    struct Font {
        std::vector<unsigned char> data;
        // stbtt_fontinfo is kept opaque here to keep stb out of every including file.
        std::vector<unsigned char> info;
        float scale = 0, ascent = 0, descent = 0, lineHeight = 0;
        std::unordered_map<uint32_t, Glyph> glyphs;
    };
    bool LoadFace(FontFace face, const std::vector<std::string>& paths);
    Glyph Rasterise(Font& f, int glyphIndex);

    Font fonts_[3];
    std::vector<uint8_t> pixels_;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
    bool dirty_ = true;
};

// Reads one code point from UTF-8 at `i` and moves past it; malformed bytes read as U+FFFD.
uint32_t NextCodepoint(std::string_view s, size_t& i);

}  // namespace platform::gpu
