#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "app/StateDump.h"
#include "platform/backend/web/WebBackend.h"
#include "platform/io/FileExchange.h"

// What the page calls: the state dump its tests read, the browser's back gesture, its report that the
// saves could not be kept, and the file the player chose in its picker.
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* farholm_dump() {
    static std::string text;
    text = app::DumpActiveScene();
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE void farholm_back_key() { platform::WebBackKey(); }
EMSCRIPTEN_KEEPALIVE void farholm_storage_failed(const char* why) { platform::WebStorageFailed(why ? why : ""); }
EMSCRIPTEN_KEEPALIVE void farholm_file_picked(const char* path) { platform::FileExchange::Picked(path ? path : ""); }
}

int main() {
    // The browser's frame loop keeps running after main returns, so what it uses lives as long.
    static app::Options options;
    options.dataDir = "/saves";
    std::string why;
    static std::unique_ptr<platform::Backend> client = platform::CreateWebBackend(&why);
    if (!client) {
        std::cerr << "farholm: " << why << "\n";
        return 1;
    }
    return app::Run(options, *client);
}

#else
#include "app/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"

int main(int argc, char** argv) {
    app::Options options;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto error = app::ParseOptions(args, options)) {
        std::cerr << "farholm: " << *error << "\n" << app::Usage();
        return 2;
    }
    if (options.showHelp) {
        std::cout << app::Usage();
        return 0;
    }
    if (options.headless && !options.runSeconds && options.scriptPath.empty()) {
        std::cerr << "farholm: a headless run needs --run or --script\n" << app::Usage();
        return 2;
    }
    if (options.headless) {
        app::HeadlessBackend headless;
        return app::Run(options, headless);
    }
    platform::SdlOptions window;
    window.width = options.width;
    window.height = options.height;
    std::string why;
    std::unique_ptr<platform::Backend> client = platform::CreateSdlBackend(window, &why);
    if (!client) {
        std::cerr << "farholm: cannot open the game window: " << why << "\n";
        return 1;
    }
    return app::Run(options, *client);
}
#endif
