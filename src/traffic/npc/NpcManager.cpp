/*
 * Keeps the first manager to awake as the shared instance; a later one neither replaces it nor
 * clears it when destroyed.
 */
#include "traffic/npc/NpcManager.h"

namespace com::Kelmora::Farholm::Scripts::NPC {

void NpcManager::Awake() {
    if (!instance) instance = this;
}

void NpcManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace com::Kelmora::Farholm::Scripts::NPC
