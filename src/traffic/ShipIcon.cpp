/*
 * Destroys a marker's game object, either directly or on the first update after toDestroy is set.
 */
#include "traffic/ShipIcon.h"

#include "platform/core/GameObject.h"

namespace com::Kelmora::Farholm::Scripts {

void ShipIcon::Update() {
    if (toDestroy) Destroy();
}

void ShipIcon::Destroy() { platform::Destroy(gameObject()); }

}  // namespace com::Kelmora::Farholm::Scripts
