#include "app/Options.h"

#include <cmath>

#include "app/ParseNumber.h"

namespace app {

namespace {

bool LooksLikeTimestamp(const std::string& s) {
    // YYYY-MM-DD HH:MM:SS
    if (s.size() != 19) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        bool ok = (i == 4 || i == 7)     ? c == '-'
                  : i == 10              ? c == ' '
                  : (i == 13 || i == 16) ? c == ':'
                                         : (c >= '0' && c <= '9');
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) -> bool {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--help" || a == "-h") {
            out.showHelp = true;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return "--data-dir needs a folder";
            out.dataDir = v;
        } else if (a == "--seed") {
            unsigned long long s = 0;
            if (!value(v) || !ParseNumber(v, s)) return "--seed needs a whole number";
            out.seed = s;
        } else if (a == "--now") {
            if (!value(v) || !LooksLikeTimestamp(v)) return "--now needs \"YYYY-MM-DD HH:MM:SS\"";
            out.now = v;
        } else if (a == "--dt") {
            float dt = 0;
            if (!value(v) || !ParseNumber(v, dt) || !(dt > 0) || dt > 1)
                return "--dt needs seconds between 0 and 1";
            out.dt = dt;
        } else if (a == "--run") {
            double s = 0;
            if (!value(v) || !ParseNumber(v, s) || !(s >= 0) || !std::isfinite(s))
                return "--run needs seconds";
            out.runSeconds = s;
        } else if (a == "--script") {
            if (!value(v) || v.empty()) return "--script needs a file";
            out.scriptPath = v;
        } else if (a == "--size") {
            int w = 0, h = 0;
            if (!value(v)) return "--size needs WIDTHxHEIGHT";
            size_t x = v.find('x');
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w < 64 || h < 64 || w > 16384 || h > 16384)
                return "--size needs WIDTHxHEIGHT";
            out.width = w;
            out.height = h;
        } else {
            return "unknown option '" + a + "'";
        }
    }
    return std::nullopt;
}

const char* Usage() {
    return "usage: farholm [--headless] [--data-dir DIR] [--seed N] [--now \"YYYY-MM-DD HH:MM:SS\"]\n"
           "               [--dt SECONDS] [--run SECONDS] [--script FILE] [--size WIDTHxHEIGHT]\n"
           "\n"
           "  --headless   run without a window or sound, on a simulated clock\n"
           "  --data-dir   keep the save files in DIR instead of the usual data folder\n"
           "  --seed       seed the random numbers, so a run can be repeated\n"
           "  --now        start the simulated clock at this local time\n"
           "  --dt         simulated frame time (default 1/60 s)\n"
           "  --run        continue from the welcome scene, play this many game seconds, then quit\n"
           "  --script     play an automation script (one command a line)\n"
           "  --size       window or headless screen size (default 1280x720)\n";
}

}  // namespace app
