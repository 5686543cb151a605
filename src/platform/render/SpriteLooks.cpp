/*
 * Turns a sprite name into a generated look by trying rules in a fixed order, the first that fits
 * winning. A look set for the exact name comes first, then the built-in widget, backdrop and face
 * rules, then the registered keywords, and last a symbol and tint picked from the name's hash.
 * Registrations live in one process-wide registry that lookups read afresh, so a later
 * registration changes what the same name gives from then on.
 */
#include "platform/render/SpriteLooks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/Glyphs.h"

namespace platform {

namespace {

struct Registry {
    std::vector<SpriteLooks::Keyword> keywords;
    std::unordered_map<std::string, SpriteLook> named;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Goes through unsigned char because std::tolower is undefined for negative char values, which
// non-ASCII bytes can be.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool Has(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

// 32-bit FNV-1a. Unlike std::hash its result is fixed, so a name keeps its colours on every run
// and platform.
uint32_t Hash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Hue is in turns and wraps above 1. For example (0.55, 0.55, 0.42) gives sector 3.3, c 0.231, x
// 0.162 and m 0.189, so about (0.19, 0.35, 0.42), a dark blue.
Vector4 Hsv(float h, float s, float v) {
    h = std::fmod(h, 1.0f) * 6;
    float c = v * s, x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1)), m = v - c;
    Vector3 rgb = h < 1   ? Vector3(c, x, 0)
                  : h < 2 ? Vector3(x, c, 0)
                  : h < 3 ? Vector3(0, c, x)
                  : h < 4 ? Vector3(0, x, c)
                  : h < 5 ? Vector3(x, 0, c)
                          : Vector3(c, 0, x);
    return {rgb.x + m, rgb.y + m, rgb.z + m, 1};
}

// Both `name` and `leaf` arrive lower-cased but the word is compared as it stands, so a keyword
// must be registered in lower case to match.
bool Matches(const SpriteLooks::Keyword& k, const std::string& name, const std::string& leaf) {
    std::string_view word = k.word;
    if (!word.empty() && word.back() == '/') return name.rfind(word, 0) == 0;
    return Has(leaf, k.word);
}

const uint32_t kFallbackGlyphs[] = {glyph::Cube, glyph::Star, glyph::Circle, glyph::Diamond,
                                    glyph::Cog,  glyph::Flag, glyph::Globe,  glyph::Bolt};

}  // namespace

void SpriteLooks::AddKeywords(std::span<const Keyword> keywords) {
    auto& list = registry().keywords;
    // Copies the entries but not the text behind `word`, which must stay alive until Clear.
    list.insert(list.end(), keywords.begin(), keywords.end());
}

void SpriteLooks::Set(const std::string& spriteName, const SpriteLook& look) {
    // The key keeps its case: only a lookup spelt the same way finds it. Setting a name again
    // replaces its look.
    registry().named[spriteName] = look;
}

void SpriteLooks::Clear() {
    registry().keywords.clear();
    registry().named.clear();
}

SpriteLook SpriteLooks::Badge(uint32_t glyph, Vector4 color) {
    SpriteLook l;
    l.kind = SpriteLook::Kind::Badge;
    l.glyph = glyph;
    l.color = color;
    l.plate = {color.x * 0.22f + 0.04f, color.y * 0.22f + 0.05f, color.z * 0.22f + 0.09f, 0.95f};
    return l;
}

namespace {

// The look the registry or the engine's own rules give a name; nothing for a name only the fallback
// would draw.
std::optional<SpriteLook> OwnLook(const std::string& spriteName) {
    const Registry& reg = registry();
    if (auto it = reg.named.find(spriteName); it != reg.named.end()) return it->second;
    std::string n = Lower(spriteName);
    // "icons/gasicon" gives "gasicon"; a name without a slash is its own leaf.
    std::string leaf = n.substr(n.rfind('/') == std::string::npos ? 0 : n.rfind('/') + 1);
    SpriteLook look;

    // Engine-style widget pieces: frames, knobs and marks.
    if (leaf == "checkmark" || leaf == "check") {
        look.kind = SpriteLook::Kind::Glyph;
        look.glyph = glyph::Check;
        return look;
    }
    if (leaf == "dropdownarrow" || leaf == "arrow") {
        look.kind = SpriteLook::Kind::Glyph;
        look.glyph = glyph::CaretDown;
        return look;
    }
    if (leaf == "close" || leaf == "closebutton" || leaf == "cross" || leaf == "x") {
        look.kind = SpriteLook::Kind::Glyph;
        look.glyph = glyph::Close;
        return look;
    }
    if (leaf == "knob" || leaf == "dot" || leaf == "circle" || Has(leaf, "handle")) {
        look.kind = SpriteLook::Kind::Circle;
        return look;
    }
    // A trailing "icon" exempts a name from the frame rule, so "ui/buttonicon" can still reach the
    // keywords.
    bool isIcon = leaf.size() >= 4 && leaf.compare(leaf.size() - 4, 4, "icon") == 0;
    if (!isIcon && (leaf == "uisprite" || leaf == "background" || leaf == "inputfieldbackground" ||
                    Has(leaf, "panel") || Has(leaf, "frame") || Has(leaf, "button") || Has(leaf, "rounded") ||
                    Has(leaf, "window") || n.rfind("ui/", 0) == 0)) {
        look.kind = SpriteLook::Kind::Frame;
        look.radius = Has(leaf, "rounded") || Has(leaf, "button") ? 0.3f : 0.12f;
        return look;
    }

    uint32_t h = Hash(n);
    if (n.rfind("backgrounds/", 0) == 0 || n.rfind("banners/", 0) == 0 || Has(leaf, "banner") ||
        Has(leaf, "backdrop")) {
        look.kind = SpriteLook::Kind::Backdrop;
        // Hue runs from 0.55 to just under 0.8; a remainder of 500 gives 0.675.
        float hue = 0.55f + 0.25f * static_cast<float>(h % 1000) / 1000.0f;
        look.plate = Hsv(hue, 0.55f, 0.42f);
        look.plateLow = Hsv(hue + 0.08f, 0.65f, 0.12f);
        look.color = Hsv(hue, 0.25f, 1.0f);
        look.color.w = 0.25f;
        look.glyph = n.rfind("banners/", 0) == 0 || Has(leaf, "banner") ? glyph::Flag : glyph::Star;
        look.radius = 0.06f;
        // A keyword lends a backdrop only its symbol; the colours still come from the hash.
        for (const auto& k : reg.keywords)
            if (Matches(k, n, leaf)) {
                look.glyph = k.glyph;
                break;
            }
        return look;
    }
    if (n.rfind("faces/", 0) == 0 || Has(leaf, "face") || Has(leaf, "portrait") || Has(leaf, "avatar")) {
        // A face per name: the same guest always wears the same colour.
        return SpriteLooks::Badge(glyph::User, Hsv(static_cast<float>(h % 360) / 360.0f, 0.45f, 1.0f));
    }
    for (const auto& k : reg.keywords)
        if (Matches(k, n, leaf)) return SpriteLooks::Badge(k.glyph, k.color);
    return std::nullopt;
}

}  // namespace

SpriteLook SpriteLooks::LookOf(const std::string& spriteName) {
    if (std::optional<SpriteLook> own = OwnLook(spriteName)) return *own;
    const uint32_t h = Hash(Lower(spriteName));
    // The symbol uses the hash's low three bits and the hue the bits from 8 up, so the two vary
    // separately: 0x1234 gives index 4, the cog, and hue 18/360.
    return Badge(kFallbackGlyphs[h % std::size(kFallbackGlyphs)],
                 Hsv(static_cast<float>((h >> 8) % 360) / 360.0f, 0.5f, 1.0f));
}

bool SpriteLooks::HasOwnLook(const std::string& spriteName) { return OwnLook(spriteName).has_value(); }

}  // namespace platform
