/*
 * Swings a marker's scale back and forth in a band around a middle value fixed in Start.
 */
#include "incidents/SizePulse.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace com::Kelmora::Farholm::Scripts::Incidents {

void SizePulse::Start() {
    const platform::Vector3 own = transform()->localScale;
    x = own.x + 1;
    z = own.y + 1;
    scale = std::max(x, z);
}

void SizePulse::Update() {
    const float delta = change * platform::Time::deltaTime;
    if (isShrinking) {
        x -= delta;
        z -= delta;
        // Only x decides the turn. A marker of scale 1 has the middle 2, so with change 0.25 it
        // swings between about 1.75 and 2.25.
        if (x < scale - change) isShrinking = false;
    } else {
        x += delta;
        z += delta;
        if (x > scale + change) isShrinking = true;
    }
    transform()->localScale = platform::Vector3(x, z, 1);
}

}  // namespace com::Kelmora::Farholm::Scripts::Incidents
