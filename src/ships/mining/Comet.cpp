/*
 * Turns the centre to face the comet each frame, then gives the tail that same rotation, so that
 * it points outward from the centre.
 */
#include "ships/mining/Comet.h"

#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"

namespace com::Kelmora::Farholm::Scripts {

void Comet::Update() {
    platform::GameObject* hub = center.get();
    if (!hub) return;
    hub->transform.LookAt(*transform());
    if (platform::ParticleSystem* tail = cometTail.get()) {
        tail->transform()->SetRotation(hub->transform.rotation());
        tail->startLifetime = kTailLifetime;
    }
}

}  // namespace com::Kelmora::Farholm::Scripts
