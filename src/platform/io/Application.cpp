/*
 * Finds the folders the program uses and hands links and command lines to other programs. Folder
 * lookups begin with environment variables and fall back step by step to the home folder or a
 * relative path. The chosen data folder, whether it has been created, and a replacement launcher
 * share one State. OpenURL checks the link first, then prefers the launcher over a browser tab or
 * SpawnDetached.
 */
#include "platform/io/Application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/io/Debug.h"

// Declared outside the namespace so that it names the C library's variable; the child process
// inherits this environment.
extern char** environ;

namespace platform {

namespace {

struct State {
    std::string dataPath;
    bool created = false;
    Application::Launcher launcher;
};

State& S() {
    static State s;
    return s;
}

std::string DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, since it would make the folder depend on the working
    // directory.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/farholm";
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        // Without HOME, the user database supplies the home folder; if that fails too, a folder
        // relative to the working directory is used.
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || !home[0]) return "farholm-data";
    return std::string(home) + "/.local/share/farholm";
}

std::string HomePath() {
    const char* home = std::getenv("HOME");
    if (home && home[0]) return home;
    const passwd* pw = getpwuid(getuid());
    return pw && pw->pw_dir ? pw->pw_dir : ".";
}

// XDG_DOWNLOAD_DIR="$HOME/Downloads" in user-dirs.dirs, with $HOME expanded.
std::string UserDirsDownloads(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string path =
        (config && config[0] == '/' ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return {};
    std::string found;
    char line[4096];
    while (std::fgets(line, sizeof line, f)) {
        std::string text(line);
        const std::string key = "XDG_DOWNLOAD_DIR=\"";
        // The key must open the line, so commented-out entries don't match. If several lines
        // match, the last one counts.
        if (text.rfind(key, 0) != 0) continue;
        size_t end = text.find('"', key.size());
        if (end == std::string::npos) continue;
        found = text.substr(key.size(), end - key.size());
        // Skips the five characters of "$HOME": with home "/home/u", "$HOME/Downloads" becomes
        // "/home/u/Downloads".
        if (found.rfind("$HOME", 0) == 0) found = home + found.substr(5);
    }
    std::fclose(f);
    return found.empty() || found[0] != '/' ? std::string() : found;
}

bool IsWebLink(const std::string& url) {
    auto startsWithNoCase = [&](const char* prefix) {
        size_t n = std::strlen(prefix);
        return url.size() > n && strncasecmp(url.c_str(), prefix, n) == 0;
    };
    if (!startsWithNoCase("http://") && !startsWithNoCase("https://")) return false;
    // Blanks and control characters are never part of a well-formed link.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

}  // namespace

std::string Application::persistentDataPath() {
    State& s = S();
    if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
    if (!s.created) {
        std::error_code ec;
        std::filesystem::create_directories(s.dataPath, ec);
        // Reported on stderr and not through Debug, which calls this function while holding its
        // own mutex and would lock it a second time. `created` stays false on failure, so the next
        // call tries again.
        if (ec)
            std::fprintf(stderr, "Could not create the data folder %s: %s\n", s.dataPath.c_str(),
                         ec.message().c_str());
        else
            s.created = true;
    }
    return s.dataPath;
}

void Application::SetPersistentDataPath(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // An empty path brings back the default on the next request. Clearing `created` makes that
    // request create the new folder.
    S().dataPath = std::move(dir);
    S().created = false;
}

std::string Application::downloadsPath() {
    std::string home = HomePath();
    const char* env = std::getenv("XDG_DOWNLOAD_DIR");
    std::string path = env && env[0] == '/' ? std::string(env) : UserDirsDownloads(home);
    std::error_code ec;
    // A configured folder that doesn't exist is passed over, so the caller gets ~/Downloads or the
    // home folder.
    if (!path.empty() && std::filesystem::is_directory(path, ec)) return path;
    if (std::filesystem::is_directory(home + "/Downloads", ec)) return home + "/Downloads";
    return home;
}

void Application::Quit() { Engine::Quit(); }

std::string Application::version() { return FARHOLM_VERSION; }

bool Application::OpenURL(const std::string& url) {
    if (!IsWebLink(url)) {
        Debug::LogWarning("Refused to open a link that is not http(s): " + url);
        return false;
    }
    std::vector<std::string> argv = {urlOpener, url};
    // The launcher comes after the link check, so refusals behave the same with a test launcher,
    // whose result is returned as it is.
    if (S().launcher) return S().launcher(argv);
#ifdef __EMSCRIPTEN__
    // In the browser the page opens it in a tab of its own.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
#else
    return SpawnDetached(argv);
#endif
}

void Application::SetLauncherForTesting(Launcher launcher) { S().launcher = std::move(launcher); }

bool Application::SpawnDetached(const std::vector<std::string>& argv) {
#ifdef __EMSCRIPTEN__
    // A page cannot start programs.
    (void)argv;
    return false;
#else
    if (argv.empty()) return false;
    std::vector<char*> args;
    // These pointers borrow the strings in `argv`, which outlive the spawn call. The cast is
    // needed only for the C signature; the strings are not modified.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns its error number directly, so errno is not consulted.
    int error = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (error != 0) {
        Debug::LogError("Could not start " + argv[0] + ": " + std::strerror(error));
        return false;
    }
    // A finished child stays a zombie until someone waits for it. A detached thread does so
    // without holding up the caller, and takes `pid` by value because this function returns first.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
#endif
}

}  // namespace platform
