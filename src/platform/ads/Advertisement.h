#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdListener.h"
#include "platform/ads/AdProvider.h"

namespace platform::ads {

// The rewarded-video service the game talks to. Its provider is our own sponsor break unless another
// one is set before the first use.
class Advertisement {
public:
    static void Initialize(const std::string& gameId, bool testMode);
    static bool isInitialized();
    static void AddListener(AdListener* listener);
    static void RemoveListener(AdListener* listener);
    static bool IsReady(const std::string& placementId);
    // Shows the placement; `requester` hears how it started and ended. Refused (an error notice) while
    // another placement is on screen or the placement is not ready.
    static void Show(const std::string& placementId, AdListener* requester);

    static void SetProvider(std::unique_ptr<AdProvider> provider);
    static AdProvider& provider();
    // Forgets provider, listeners, initialisation and the sponsor card's words, as at the start of a run.
    static void Reset();

private:
    static AdListener* Alive(AdListener* listener);
};

}  // namespace platform::ads
