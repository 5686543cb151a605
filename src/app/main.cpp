#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessBackend.h"
#include "app/Options.h"
#include "app/Runner.h"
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
