/*
 * Turns a sprite name into the description of a generated picture. LookOf lower-cases the name,
 * takes the part after the last slash and runs it through a chain of tests in which the first
 * match returns: widget marks, knobs, frames, backdrops, faces, the keyword table, the drones
 * folder. A name that matches nothing gets a symbol and colour picked by its hash. No state is
 * kept, so the same name gives the same look on every call.
 */
#include "platform/backend/sdl/SpriteLook.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace platform::sdl {

namespace {

// FontAwesome 4 code points.
enum : uint32_t {
    kCube = 0xf1b2,
    kCubes = 0xf1b3,
    kCloud = 0xf0c2,
    kLeaf = 0xf06c,
    kBolt = 0xf0e7,
    kFlask = 0xf0c3,
    kFile = 0xf15c,
    kDiamond = 0xf219,
    kMoney = 0xf0d6,
    kDatabase = 0xf1c0,
    kRocket = 0xf135,
    kWrench = 0xf0ad,
    kFighter = 0xf0fb,
    kCrosshairs = 0xf05b,
    kTruck = 0xf0d1,
    kShuttle = 0xf197,
    kShip = 0xf21a,
    kUser = 0xf007,
    kStar = 0xf005,
    kCheck = 0xf00c,
    kCaretDown = 0xf0d7,
    kClose = 0xf00d,
    kShield = 0xf132,
    kTachometer = 0xf0e4,
    kArchive = 0xf187,
    kMusic = 0xf001,
    kGavel = 0xf0e3,
    kCogs = 0xf085,
    kCog = 0xf013,
    kSitemap = 0xf0e8,
    kBarChart = 0xf080,
    kSignal = 0xf012,
    kCart = 0xf07a,
    kBed = 0xf236,
    kCutlery = 0xf0f5,
    kSearch = 0xf002,
    kRecycle = 0xf1b8,
    kPaw = 0xf1b0,
    kHome = 0xf015,
    kAnchor = 0xf13d,
    kIndustry = 0xf275,
    kBuilding = 0xf1ad,
    kGamepad = 0xf11b,
    kCompass = 0xf14e,
    kEnvelope = 0xf0e0,
    kClock = 0xf017,
    kGift = 0xf06b,
    kLock = 0xf023,
    kTrophy = 0xf091,
    kHeart = 0xf004,
    kExclamation = 0xf071,
    kInfo = 0xf05a,
    kPlay = 0xf04b,
    kPause = 0xf04c,
    kVolume = 0xf028,
    kGlobe = 0xf0ac,
    kMap = 0xf279,
    kFlag = 0xf024,
    kCircle = 0xf111,
    kSun = 0xf185,
    kFire = 0xf06d,
    kArrowUp = 0xf062,
    kPlus = 0xf067,
    kBook = 0xf02d,
    kUsers = 0xf0c0,
    kShoppingBag = 0xf290,
    kFilm = 0xf008,
    kMeteor = 0xf1e2,  // "bomb": the closest to a falling rock
};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char holds for bytes above 127 where char is signed.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Matches anywhere in the string, not just at word borders, and is case-sensitive, so both sides
// must already be lower case.
bool Has(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

// 32-bit FNV-1a: each byte is xored in, then the product wraps modulo 2^32. Unlike std::hash the
// result is the same on every platform, so generated colours and symbols agree between builds.
// Changing it repaints every sprite that relies on it.
uint32_t Hash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Hue counts in turns, and fmod drops whole turns, so 1.25 equals 0.25; it must not be negative,
// since fmod keeps the sign. Saturation and value run from 0 to 1, and alpha is always 1.
Vector4 Hsv(float h, float s, float v) {
    h = std::fmod(h, 1.0f) * 6;
    float c = v * s, x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1)), m = v - c;
    // Each sixth of the hue circle has one full channel (c), one partial (x) and one empty, and m
    // then lifts all three. Hsv(0.5, 0.5, 1) gives h = 3, c = 0.5, x = 0.5, m = 0.5, so the fourth
    // case yields (0.5, 1, 1), a pale cyan.
    Vector3 rgb = h < 1   ? Vector3(c, x, 0)
                  : h < 2 ? Vector3(x, c, 0)
                  : h < 3 ? Vector3(0, c, x)
                  : h < 4 ? Vector3(0, x, c)
                  : h < 5 ? Vector3(x, 0, c)
                          : Vector3(c, 0, x);
    return {rgb.x + m, rgb.y + m, rgb.z + m, 1};
}

// `word` is searched as a substring of a lower-cased name, so an entry with a capital letter would
// never match.
struct Keyword {
    const char* word;
    uint32_t glyph;
    Vector4 color;
};

// The first keyword found in the lower-cased name wins, so the specific ones come first.
const Keyword kKeywords[] = {
    {"goldprint", kFile, {1.0f, 0.80f, 0.25f, 1}},
    {"blueprint", kFile, {0.35f, 0.65f, 1.0f, 1}},
    {"radioactive", kFlask, {0.60f, 1.0f, 0.25f, 1}},
    {"plutonium", kFlask, {0.45f, 1.0f, 0.45f, 1}},
    {"mineral", kCubes, {0.90f, 0.62f, 0.38f, 1}},
    {"argon", kCloud, {0.55f, 0.75f, 1.0f, 1}},
    {"xenon", kCloud, {0.55f, 0.55f, 1.0f, 1}},
    {"radon", kCloud, {0.75f, 0.95f, 0.60f, 1}},
    {"gas", kCloud, {0.35f, 0.90f, 0.95f, 1}},
    {"organic", kLeaf, {0.40f, 0.90f, 0.40f, 1}},
    {"crystal", kDiamond, {0.85f, 0.45f, 1.0f, 1}},
    {"money", kMoney, {0.40f, 0.85f, 0.45f, 1}},
    {"credit", kMoney, {0.40f, 0.85f, 0.45f, 1}},
    {"coin", kMoney, {1.0f, 0.85f, 0.30f, 1}},
    {"aluminum", kDatabase, {0.80f, 0.84f, 0.88f, 1}},
    {"copper", kDatabase, {0.90f, 0.55f, 0.30f, 1}},
    {"silver", kDatabase, {0.85f, 0.88f, 0.92f, 1}},
    {"gold", kDatabase, {1.0f, 0.82f, 0.25f, 1}},
    {"platinum", kDatabase, {0.78f, 0.85f, 0.95f, 1}},
    {"titanium", kDatabase, {0.62f, 0.70f, 0.80f, 1}},
    {"palladium", kDatabase, {0.92f, 0.90f, 0.82f, 1}},
    {"mining", kRocket, {1.0f, 0.65f, 0.25f, 1}},
    {"worker", kWrench, {1.0f, 0.85f, 0.30f, 1}},
    {"repair", kWrench, {1.0f, 0.85f, 0.30f, 1}},
    {"combat", kFighter, {1.0f, 0.40f, 0.35f, 1}},
    {"fighter", kFighter, {1.0f, 0.45f, 0.40f, 1}},
    {"sentry", kCrosshairs, {1.0f, 0.45f, 0.35f, 1}},
    {"freighter", kTruck, {0.70f, 0.80f, 0.95f, 1}},
    {"shuttle", kShuttle, {0.85f, 0.90f, 1.0f, 1}},
    {"cruise", kShip, {0.55f, 0.85f, 1.0f, 1}},
    {"frigate", kShip, {0.90f, 0.60f, 0.55f, 1}},
    {"drone", kRocket, {0.70f, 0.85f, 1.0f, 1}},
    {"ship", kRocket, {0.70f, 0.85f, 1.0f, 1}},
    {"shield", kShield, {0.45f, 0.75f, 1.0f, 1}},
    {"armor", kShield, {0.75f, 0.75f, 0.80f, 1}},
    {"speed", kTachometer, {0.45f, 0.95f, 0.90f, 1}},
    {"propulsion", kTachometer, {0.45f, 0.95f, 0.90f, 1}},
    {"hold", kArchive, {0.85f, 0.70f, 0.45f, 1}},
    {"storage", kArchive, {0.85f, 0.70f, 0.45f, 1}},
    {"entertainment", kMusic, {1.0f, 0.55f, 0.80f, 1}},
    {"drill", kGavel, {0.95f, 0.65f, 0.35f, 1}},
    {"crafting", kCogs, {0.75f, 0.80f, 0.90f, 1}},
    {"fabricat", kCogs, {0.75f, 0.80f, 0.90f, 1}},
    {"robotic", kCog, {0.70f, 0.85f, 0.95f, 1}},
    {"fleet", kSitemap, {0.60f, 0.80f, 1.0f, 1}},
    {"data", kBarChart, {0.50f, 0.90f, 0.70f, 1}},
    {"communication", kSignal, {0.50f, 0.85f, 1.0f, 1}},
    {"commerce", kCart, {0.45f, 0.90f, 0.55f, 1}},
    {"trade", kCart, {0.45f, 0.90f, 0.55f, 1}},
    {"hotel", kBed, {0.80f, 0.65f, 1.0f, 1}},
    {"restaurant", kCutlery, {1.0f, 0.70f, 0.45f, 1}},
    {"scan", kSearch, {0.55f, 0.95f, 0.95f, 1}},
    {"composter", kRecycle, {0.50f, 0.85f, 0.40f, 1}},
    {"livestock", kPaw, {0.90f, 0.75f, 0.50f, 1}},
    {"power", kBolt, {1.0f, 0.90f, 0.30f, 1}},
    {"solar", kSun, {1.0f, 0.85f, 0.30f, 1}},
    {"habitation", kHome, {0.75f, 0.70f, 1.0f, 1}},
    {"guest", kUsers, {0.75f, 0.70f, 1.0f, 1}},
    {"personnel", kUsers, {0.75f, 0.70f, 1.0f, 1}},
    {"agricultur", kLeaf, {0.40f, 0.90f, 0.40f, 1}},
    {"drydock", kAnchor, {0.60f, 0.75f, 0.95f, 1}},
    {"industr", kIndustry, {0.85f, 0.70f, 0.50f, 1}},
    {"command", kBuilding, {0.55f, 0.80f, 1.0f, 1}},
    {"control", kGamepad, {0.60f, 0.85f, 1.0f, 1}},
    {"module", kCube, {0.65f, 0.80f, 0.95f, 1}},
    {"expedition", kCompass, {0.95f, 0.80f, 0.45f, 1}},
    {"mail", kEnvelope, {0.90f, 0.90f, 1.0f, 1}},
    {"email", kEnvelope, {0.90f, 0.90f, 1.0f, 1}},
    {"time", kClock, {0.80f, 0.90f, 1.0f, 1}},
    {"timer", kClock, {0.80f, 0.90f, 1.0f, 1}},
    {"reward", kGift, {1.0f, 0.60f, 0.70f, 1}},
    {"gift", kGift, {1.0f, 0.60f, 0.70f, 1}},
    {"daily", kGift, {1.0f, 0.60f, 0.70f, 1}},
    {"lock", kLock, {0.75f, 0.75f, 0.80f, 1}},
    {"perk", kStar, {1.0f, 0.85f, 0.35f, 1}},
    {"research", kFlask, {0.55f, 0.85f, 1.0f, 1}},
    {"tech", kFlask, {0.55f, 0.85f, 1.0f, 1}},
    {"trophy", kTrophy, {1.0f, 0.80f, 0.30f, 1}},
    {"mood", kHeart, {1.0f, 0.45f, 0.55f, 1}},
    {"warning", kExclamation, {1.0f, 0.75f, 0.25f, 1}},
    {"alert", kExclamation, {1.0f, 0.55f, 0.25f, 1}},
    {"meteor", kMeteor, {1.0f, 0.55f, 0.30f, 1}},
    {"flare", kSun, {1.0f, 0.60f, 0.25f, 1}},
    {"fire", kFire, {1.0f, 0.50f, 0.25f, 1}},
    {"info", kInfo, {0.60f, 0.85f, 1.0f, 1}},
    {"help", kInfo, {0.60f, 0.85f, 1.0f, 1}},
    {"video", kFilm, {0.90f, 0.85f, 1.0f, 1}},
    {"advert", kPlay, {0.90f, 0.85f, 1.0f, 1}},
    {"pause", kPause, {0.90f, 0.90f, 0.95f, 1}},
    {"sound", kVolume, {0.90f, 0.90f, 0.95f, 1}},
    {"music", kMusic, {0.90f, 0.90f, 0.95f, 1}},
    {"map", kMap, {0.60f, 0.85f, 1.0f, 1}},
    {"system", kGlobe, {0.60f, 0.85f, 1.0f, 1}},
    {"planet", kGlobe, {0.60f, 0.85f, 1.0f, 1}},
    {"upgrade", kArrowUp, {0.45f, 0.95f, 0.55f, 1}},
    {"level", kArrowUp, {0.45f, 0.95f, 0.55f, 1}},
    {"add", kPlus, {0.45f, 0.95f, 0.55f, 1}},
    {"log", kBook, {0.85f, 0.85f, 0.95f, 1}},
    {"shop", kShoppingBag, {1.0f, 0.75f, 0.45f, 1}},
    {"star", kStar, {1.0f, 0.90f, 0.50f, 1}},
    {"ore", kCubes, {0.80f, 0.55f, 0.35f, 1}},
};

// Indexed by hash modulo the array's size, so entries can be added without touching LookOf, but a
// new length or order changes the symbols of names that fall through to it.
const uint32_t kFallbackGlyphs[] = {kCube, kStar, kCircle, kDiamond, kCog, kFlag, kGlobe, kBolt};

// The plate is a dark tint of the symbol's own colour: 22% of each channel plus a small, slightly
// blue lift. A channel at 1.0 becomes 0.26 in red, 0.27 in green and 0.31 in blue, so the symbol
// stands out from its plate.
SpriteLook Badge(uint32_t glyph, Vector4 color) {
    SpriteLook l;
    l.kind = SpriteLook::Kind::Badge;
    l.glyph = glyph;
    l.color = color;
    l.plate = {color.x * 0.22f + 0.04f, color.y * 0.22f + 0.05f, color.z * 0.22f + 0.09f, 0.95f};
    return l;
}

}  // namespace

// The order of the tests decides the result, because a name often fits several of them. Moving a
// block changes how existing sprites look.
SpriteLook LookOf(const std::string& spriteName) {
    std::string n = Lower(spriteName);
    // "icons/gasicon" has its last slash at 5, so the leaf is "gasicon"; without a slash the leaf
    // is the whole name. The full path stays in `n` for the folder tests and the hash.
    std::string leaf = n.substr(n.rfind('/') == std::string::npos ? 0 : n.rfind('/') + 1);
    SpriteLook look;

    // Engine-style widget pieces: frames, knobs and marks.
    if (leaf == "checkmark" || leaf == "check") {
        look.kind = SpriteLook::Kind::Glyph;
        look.glyph = kCheck;
        return look;
    }
    if (leaf == "dropdownarrow" || leaf == "arrow") {
        look.kind = SpriteLook::Kind::Glyph;
        look.glyph = kCaretDown;
        return look;
    }
    // Compared as whole words: a substring test for "x" would also catch names such as
    // "xenonicon", which belong to the keyword table.
    if (leaf == "close" || leaf == "closebutton" || leaf == "cross" || leaf == "x") {
        look.kind = SpriteLook::Kind::Glyph;
        look.glyph = kClose;
        return look;
    }
    if (leaf == "knob" || leaf == "dot" || leaf == "circle" || Has(leaf, "handle")) {
        look.kind = SpriteLook::Kind::Circle;
        return look;
    }
    // Names ending in "icon" skip the frame test, so "controlpanelicon" gets the "control" badge
    // although it contains "panel". The size check comes first because size() - 4 would wrap
    // around on a shorter leaf.
    bool isIcon = leaf.size() >= 4 && leaf.compare(leaf.size() - 4, 4, "icon") == 0;
    // rfind with position 0 can only match at the very start, which makes it a prefix test.
    if (!isIcon && (leaf == "uisprite" || leaf == "background" || leaf == "inputfieldbackground" ||
                    Has(leaf, "panel") || Has(leaf, "frame") || Has(leaf, "button") || Has(leaf, "rounded") ||
                    Has(leaf, "window") || n.rfind("ui/", 0) == 0)) {
        look.kind = SpriteLook::Kind::Frame;
        // The || binds tighter than the ?:, so either word selects the rounder corner: 0.3 of a
        // side 100 long is 30, against 12 for other frames.
        look.radius = Has(leaf, "rounded") || Has(leaf, "button") ? 0.3f : 0.12f;
        return look;
    }

    // Hashes the whole lower-cased path, so letter case makes no difference, while the same leaf
    // in two folders may look different.
    uint32_t h = Hash(n);
    // Stands before the face and keyword tests, so a banner whose name holds a keyword remains a
    // full-size gradient.
    if (n.rfind("backgrounds/", 0) == 0 || n.rfind("banners/", 0) == 0 || Has(leaf, "banner") ||
        Has(leaf, "backdrop")) {
        look.kind = SpriteLook::Kind::Backdrop;
        // Keeps the hue between 0.55 and just under 0.80, blue to violet. A remainder of 500 gives
        // 0.55 + 0.125 = 0.675.
        float hue = 0.55f + 0.25f * static_cast<float>(h % 1000) / 1000.0f;
        look.plate = Hsv(hue, 0.55f, 0.42f);
        look.plateLow = Hsv(hue + 0.08f, 0.65f, 0.12f);
        look.color = Hsv(hue, 0.25f, 1.0f);
        // Hsv returns an opaque colour, so the alpha that makes the symbol faint has to be set
        // after it.
        look.color.w = 0.25f;
        look.glyph = n.rfind("banners/", 0) == 0 || Has(leaf, "banner") ? kFlag : kStar;
        look.radius = 0.06f;
        // A keyword replaces only the symbol here; the gradient and the tint keep their hashed
        // hue.
        for (const auto& k : kKeywords)
            if (Has(leaf, k.word)) {
                look.glyph = k.glyph;
                break;
            }
        return look;
    }
    // Tested before the keywords, so a portrait named after a job or a thing still shows a person.
    if (n.rfind("faces/", 0) == 0 || Has(leaf, "face") || Has(leaf, "portrait") || Has(leaf, "avatar")) {
        // A face per name: the same guest always wears the same colour.
        return Badge(kUser, Hsv(static_cast<float>(h % 360) / 360.0f, 0.45f, 1.0f));
    }
    // "miningdrone" contains both "mining" and "drone"; "mining" stands earlier in the table, so
    // its orange rocket is used.
    for (const auto& k : kKeywords)
        if (Has(leaf, k.word)) return Badge(k.glyph, k.color);
    // Reached by files in the drones folder whose own name holds no keyword.
    if (n.rfind("drones/", 0) == 0) return Badge(kRocket, {0.70f, 0.85f, 1.0f, 1});
    // The symbol comes from the lowest bits and the hue from bits 8 and up, so the two vary
    // separately. A hash of 0x1234 gives index 4, the cog, and hue 18 / 360 = 0.05.
    return Badge(kFallbackGlyphs[h % std::size(kFallbackGlyphs)],
                 Hsv(static_cast<float>((h >> 8) % 360) / 360.0f, 0.5f, 1.0f));
}

}  // namespace platform::sdl
