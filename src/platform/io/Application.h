#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Application {
public:
    // The folder that holds the save files and the log, without a trailing slash:
    // $XDG_DATA_HOME/farholm, or ~/.local/share/farholm, unless SetPersistentDataPath chose another.
    // Created on first use.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string dir);
    // The desktop's downloads folder: XDG_DOWNLOAD_DIR from the environment or from the user's
    // user-dirs.dirs, else ~/Downloads when it exists, else the home folder.
    static std::string downloadsPath();

    // The quit notice: every live component hears OnApplicationQuit, then the loop ends.
    static void Quit();
    static std::string version();

    // Hands an http:// or https:// link to the platform's opener (xdg-open), the link as one argument
    // and no shell in between. Anything else is refused and logged. True when the opener was started.
    static bool OpenURL(const std::string& url);

    // Receives the opener's command line ({program, link}) instead of starting it; tests use this so no
    // browser opens. An empty function restores the real launcher.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    static void SetLauncherForTesting(Launcher launcher);

    // Starts argv[0] (looked up on PATH) with the given arguments and does not wait for it; the child is
    // reaped in the background. False, with a log line, when it could not be started.
    static bool SpawnDetached(const std::vector<std::string>& argv);

    static inline bool isHeadless = false;
    static inline std::string urlOpener = "xdg-open";
};

}  // namespace platform
