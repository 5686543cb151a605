#pragma once

#include <string>

namespace platform::ads {

// How a shown placement ended.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

// What the advertising service tells the game. Ready and error notices go to every listener; started and
// finished go to the listener that asked for the show, so a reward is granted once, by the button that
// was pressed.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void OnAdReady(const std::string& placementId) = 0;
    virtual void OnAdError(const std::string& message) = 0;
    virtual void OnAdStarted(const std::string& placementId) = 0;
    virtual void OnAdFinished(const std::string& placementId, ShowResult result) = 0;
};

}  // namespace platform::ads
