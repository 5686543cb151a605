/*
 * Passes files between the game and a browser page. A pick takes three steps that share one state:
 * Pick stores the callback and opens the page's picker, Picked records the path, and DeliverPicked
 * runs the callback once both are there. Without Emscripten, Offer and Pick just return false.
 */
#include "platform/io/FileExchange.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

namespace {

struct State {
    std::function<void(const std::string&)> onPicked;
    std::string picked;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

#ifdef __EMSCRIPTEN__

bool FileExchange::offered() { return true; }

bool FileExchange::Offer(const std::string& name, std::span<const uint8_t> bytes) {
    // slice copies the bytes out of the heap, so the page's download does not depend on the
    // caller's buffer.
    EM_ASM({ window.farholmOfferDownload(UTF8ToString($0), HEAPU8.slice($1, $1 + $2)); }, name.c_str(),
           bytes.data(), bytes.size());
    return true;
}

bool FileExchange::Pick(const std::string& accept, std::function<void(const std::string&)> onPicked) {
    // A second Pick before delivery replaces the first callback.
    S().onPicked = std::move(onPicked);
    EM_ASM({ window.farholmPickFile(UTF8ToString($0)); }, accept.c_str());
    return true;
}

#else

bool FileExchange::offered() { return false; }

bool FileExchange::Offer(const std::string&, std::span<const uint8_t>) { return false; }

bool FileExchange::Pick(const std::string&, std::function<void(const std::string&)>) { return false; }

#endif

void FileExchange::Picked(const std::string& path) { S().picked = path; }

void FileExchange::DeliverPicked() {
    State& s = S();
    if (s.picked.empty() || !s.onPicked) return;
    // Both slots are emptied before the handler runs, so a handler that calls Pick again keeps its
    // new callback.
    std::string path = std::exchange(s.picked, {});
    auto handler = std::exchange(s.onPicked, {});
    handler(path);
}

}  // namespace platform
