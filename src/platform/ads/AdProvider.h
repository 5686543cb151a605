#pragma once

#include <functional>
#include <string>

#include "platform/ads/AdListener.h"

namespace platform::ads {

// Whoever actually plays the placements: a partner's client, or our own break. The service calls it and
// hands its notices on.
class AdProvider {
public:
    struct Notices {
        std::function<void(const std::string&)> ready;
        std::function<void(const std::string&)> error;
        std::function<void(const std::string&)> started;
        std::function<void(const std::string&, ShowResult)> finished;
    };

    virtual ~AdProvider() = default;
    virtual void Initialize(const std::string& gameId, bool testMode, Notices notices) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    virtual void Show(const std::string& placementId) = 0;
};

}  // namespace platform::ads
