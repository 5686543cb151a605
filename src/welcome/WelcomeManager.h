#pragma once

#include <vector>

#include "persistence/records/Attribute.h"
#include "platform/core/Component.h"

namespace com::Kelmora::Farholm::Scripts::Welcome {

// The welcome scene's controller: it loads the save when the game opens and leaves for the station
// through the continue button. Rewards claimed here wait in pendingAwards until the station credits them.
class WelcomeManager : public platform::Component {
public:
    static inline WelcomeManager* instance = nullptr;

    // Claimed in this visit and not yet credited; kept in memory only.
    std::vector<Attributes::Attribute> pendingAwards;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Saves, then opens the station view.
    void ContinueClick();
};

}  // namespace com::Kelmora::Farholm::Scripts::Welcome
