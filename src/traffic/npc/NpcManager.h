#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "traffic/npc/StarSystem.h"

namespace com::Kelmora::Farholm::Scripts::NPC {

// Keeps the neighbouring star systems.
class NpcManager : public platform::Component {
public:
    static inline NpcManager* instance = nullptr;

    std::vector<StarSystem> npcs;
    int npcCount = 8;

    // A system with every value at its default and no market.
    static StarSystem CreateNewStarSystem() { return {}; }

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace com::Kelmora::Farholm::Scripts::NPC
