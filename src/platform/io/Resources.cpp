/*
 * Turns resource paths into files under the data root and loads them as text or as sprites with
 * their pixel size. Lookups go through FileFor, which checks the path, asks Root for the folder
 * and tests that the file exists. A text that cannot be found or read comes back as none rather
 * than as an IOException.
 */
#include "platform/io/Resources.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "platform/io/Debug.h"
#include "platform/io/File.h"
#include "platform/io/IOException.h"
#include "platform/render/SpriteLooks.h"

namespace platform {

namespace {

struct State {
    std::string root;
    std::set<std::string, std::less<>> warnedSprites;
};

State& S() {
    static State s;
    return s;
}

// Looks at the path one segment at a time, so "a/../b" is refused while "a..b" passes. Backslashes
// are refused because some systems treat them as separators, and a zero byte because it would end
// the file name early in C calls.
bool SafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> FileFor(std::string_view path, std::string_view extension) {
    if (!SafePath(path)) return std::nullopt;
    std::string file = Resources::Root();
    file.append("/").append(path).append(extension);
    if (!File::Exists(file)) return std::nullopt;
    return file;
}

// The pixel size from a PNG's header chunk; zero when the file is not a PNG.
Vector2 PngSize(const std::string& file) {
    unsigned char header[24] = {};
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return {0, 0};
    size_t n = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 24 bytes are the 8-byte signature, the chunk's length and type, then width and height, 4
    // bytes each. A shorter file counts as no PNG.
    if (n < sizeof header || !std::equal(kSignature, kSignature + 8, header) ||
        !std::equal(header + 12, header + 16, "IHDR"))
        return {0, 0};
    // PNG stores numbers with the highest byte first: 00 00 01 00 is 256. Widening before the
    // shift keeps a high top byte out of an int's sign bit.
    auto bigEndian = [&](int at) {
        return uint32_t{header[at]} << 24 | uint32_t{header[at + 1]} << 16 | uint32_t{header[at + 2]} << 8 |
               header[at + 3];
    };
    return {static_cast<float>(bigEndian(16)), static_cast<float>(bigEndian(20))};
}

}  // namespace

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = FileFor(path, ".json");
    if (!file) return std::nullopt;
    // The file can still vanish or be unreadable after FileFor found it.
    try {
        return File::ReadAllText(*file);
    } catch (const IOException& e) {
        Debug::LogError(e.what());
        return std::nullopt;
    }
}

Sprite Resources::LoadSprite(std::string_view path) {
    Sprite sprite{std::string(path)};
    sprite.file = FileFor(path, ".png").value_or("");
    if (!sprite.isPlaceholder()) sprite.size = PngSize(sprite.file);
    // There are no picture files: a name is only missing when no drawn look covers it either.
    if (sprite.isPlaceholder() && !SpriteLooks::HasOwnLook(sprite.name) && S().warnedSprites.insert(sprite.name).second)
        Debug::LogWarning("Missing sprite: " + sprite.name);
    return sprite;
}

bool Resources::Exists(std::string_view path) { return FileFor(path, ".json") || FileFor(path, ".png"); }

// Trailing slashes go because FileFor adds its own: "/data//" becomes "/data", while a lone "/"
// stays.
void Resources::SetRoot(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    S().root = std::move(dir);
}

// Worked out anew on each call, so a new root applies from the next lookup. An empty environment
// variable counts as unset.
std::string Resources::Root() {
    if (!S().root.empty()) return S().root;
    if (const char* env = std::getenv("FARHOLM_DATA"); env && env[0]) return env;
    return FARHOLM_DATA_DIR;
}

}  // namespace platform
