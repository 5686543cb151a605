#include "platform/io/Resources.h"

#include <cstdlib>
#include <set>

#include "platform/io/Debug.h"
#include "platform/io/File.h"
#include "platform/io/IOException.h"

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

}  // namespace

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = FileFor(path, ".json");
    if (!file) return std::nullopt;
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
    if (sprite.isPlaceholder() && S().warnedSprites.insert(sprite.name).second)
        Debug::LogWarning("Missing sprite: " + sprite.name);
    return sprite;
}

bool Resources::Exists(std::string_view path) { return FileFor(path, ".json") || FileFor(path, ".png"); }

void Resources::SetRoot(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    S().root = std::move(dir);
}

std::string Resources::Root() {
    if (!S().root.empty()) return S().root;
    if (const char* env = std::getenv("FARHOLM_DATA"); env && env[0]) return env;
    return FARHOLM_DATA_DIR;
}

}  // namespace platform
