/*
 * Loads the font faces with stb_truetype and packs their glyphs, as signed-distance bitmaps, into
 * one single-channel atlas. Load comes first; after that Get answers from a per-face cache and
 * calls Rasterise on a miss. Rasterise writes into the shared pixels and sets the dirty flag,
 * which tells the owner of the texture to upload it again. Glyphs are packed in rows from the top
 * and are not evicted.
 */
#include "platform/backend/gl/FontAtlas.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace platform::gpu {

namespace {

constexpr int kPadding = 5;
constexpr unsigned char kOnEdge = 128;
// The field falls by 25.6 per pixel, from 128 on the outline to 0 at 5 pixels outside, which is
// just where the padding ends.
constexpr float kDistScale = 128.0f / kPadding;

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

// The order is the order of preference, because LoadFace stops at the first path that works:
// system directories first, then the FARHOLM_DATA folder.
std::vector<std::string> Candidates(const char* file, const std::vector<std::string>& systemDirs) {
    std::vector<std::string> out;
    for (const auto& d : systemDirs) out.push_back(d + "/" + file);
    if (const char* data = std::getenv("FARHOLM_DATA")) out.push_back(std::string(data) + "/fonts/" + file);
    return out;
}

stbtt_fontinfo* Info(std::vector<unsigned char>& storage) {
    return reinterpret_cast<stbtt_fontinfo*>(storage.data());
}
const stbtt_fontinfo* Info(const std::vector<unsigned char>& storage) {
    return reinterpret_cast<const stbtt_fontinfo*>(storage.data());
}

}  // namespace

// The caller must make sure that i is below s.size(), as the first byte is read unchecked.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three following
    // bytes. E2 82 AC starts as 0x2, becomes 0x82 and ends as 0x20AC.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so the next call starts on it and a
        // cut-off character does not swallow its neighbour.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

bool FontAtlas::LoadFace(FontFace face, const std::vector<std::string>& paths) {
    Font& f = fonts_[static_cast<int>(face)];
    for (const auto& p : paths) {
        if (!ReadFile(p, f.data)) continue;
        f.info.assign(sizeof(stbtt_fontinfo), 0);
        // stb_truetype keeps a pointer to these bytes instead of copying them, so f.data must stay
        // unchanged for as long as the face is used.
        if (!stbtt_InitFont(Info(f.info), f.data.data(), stbtt_GetFontOffsetForIndex(f.data.data(), 0))) {
            f.data.clear();
            continue;
        }
        f.scale = stbtt_ScaleForPixelHeight(Info(f.info), kBaseSize);
        int asc, desc, gap;
        stbtt_GetFontVMetrics(Info(f.info), &asc, &desc, &gap);
        f.ascent = asc * f.scale;
        f.descent = desc * f.scale;
        // Descent is negative in font units, so subtracting it adds the part below the baseline.
        f.lineHeight = (asc - desc + gap) * f.scale;
        return true;
    }
    f.data.clear();
    return false;
}

bool FontAtlas::Load(std::string& error) {
    pixels_.assign(kAtlasSize * kAtlasSize, 0);
    const std::vector<std::string> dejavu = {"/usr/share/fonts/truetype/dejavu"};
    const std::vector<std::string> awesome = {"/usr/share/fonts-font-awesome/fonts",
                                              "/usr/share/fonts/truetype/font-awesome",
                                              "/usr/share/fonts/opentype/font-awesome"};
    if (!LoadFace(FontFace::Regular, Candidates("DejaVuSans.ttf", dejavu))) {
        error = "DejaVuSans.ttf not found (install fonts-dejavu-core)";
        return false;
    }
    // The copied font info still points into the regular face's data, so fonts_[0] has to stay
    // loaded for the bold slot to work.
    if (!LoadFace(FontFace::Bold, Candidates("DejaVuSans-Bold.ttf", dejavu))) fonts_[1] = fonts_[0];
    // Missing icons are not fatal: error is filled in but Load still returns true, so callers must
    // go by the return value and not by whether error is empty.
    if (!LoadFace(FontFace::Icons, Candidates("fontawesome-webfont.ttf", awesome)) &&
        !LoadFace(FontFace::Icons, Candidates("FontAwesome.otf", awesome)))
        error = "FontAwesome not found (install fonts-font-awesome); icons fall back to shapes";
    return true;
}

FontAtlas::Glyph FontAtlas::Rasterise(Font& f, int glyphIndex) {
    Glyph g;
    int adv, lsb;
    stbtt_GetGlyphHMetrics(Info(f.info), glyphIndex, &adv, &lsb);
    g.advance = adv * f.scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(Info(f.info), f.scale, glyphIndex, kPadding, kOnEdge, kDistScale,
                                           &w, &h, &xoff, &yoff);
    // Glyphs without an outline, such as a space, have no bitmap but still move the pen by their
    // advance.
    if (!sdf) return g;
    // Starts a new shelf below the tallest glyph of the current one. The one-pixel gap keeps
    // neighbours apart when the texture is sampled between texels.
    if (shelfX_ + w + 1 > kAtlasSize) {
        shelfX_ = 1;
        shelfY_ += shelfH_ + 1;
        shelfH_ = 0;
    }
    if (shelfY_ + h + 1 > kAtlasSize) {  // full: this glyph goes undrawn rather than garbling others
        stbtt_FreeSDF(sdf, nullptr);
        return g;
    }
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels_[(shelfY_ + row) * kAtlasSize + shelfX_], sdf + row * w, w);
    stbtt_FreeSDF(sdf, nullptr);
    g.u0 = static_cast<float>(shelfX_) / kAtlasSize;
    g.v0 = static_cast<float>(shelfY_) / kAtlasSize;
    g.u1 = static_cast<float>(shelfX_ + w) / kAtlasSize;
    g.v1 = static_cast<float>(shelfY_ + h) / kAtlasSize;
    g.x0 = static_cast<float>(xoff);
    g.x1 = static_cast<float>(xoff + w);
    // stb measures yoff downwards from the baseline, while the quad has y up: yoff -30 with height
    // 35 gives y0 = -5 and y1 = 30. The top row v0 therefore belongs to y1.
    g.y0 = static_cast<float>(-(yoff + h));
    g.y1 = static_cast<float>(-yoff);
    g.visible = true;
    shelfX_ += w + 1;
    shelfH_ = std::max(shelfH_, h);
    dirty_ = true;
    return g;
}

const FontAtlas::Glyph& FontAtlas::Get(FontFace face, uint32_t codepoint) {
    Font& f = fonts_[static_cast<int>(face)];
    auto it = f.glyphs.find(codepoint);
    // Empty results are cached as well, so a missing character is looked up once. References stay
    // valid as the map grows, because unordered_map does not move its elements.
    if (it != f.glyphs.end()) return it->second;
    Glyph g;
    if (!f.data.empty()) {
        int index = stbtt_FindGlyphIndex(Info(f.info), static_cast<int>(codepoint));
        if (index == 0 && face != FontFace::Regular && face != FontFace::Icons) {
            // A character the bold face lacks comes from the regular one.
            return f.glyphs[codepoint] = Get(FontFace::Regular, codepoint);
        }
        // Index 0 is the font's missing-glyph shape. It is drawn only for U+FFFD; other unknown
        // characters stay invisible with no advance.
        if (index != 0 || codepoint == 0xFFFD) g = Rasterise(f, index);
    }
    return f.glyphs[codepoint] = g;
}

float FontAtlas::Kern(FontFace face, uint32_t a, uint32_t b) const {
    const Font& f = fonts_[static_cast<int>(face)];
    if (f.data.empty()) return 0;
    return stbtt_GetCodepointKernAdvance(Info(f.info), static_cast<int>(a), static_cast<int>(b)) * f.scale;
}

}  // namespace platform::gpu
