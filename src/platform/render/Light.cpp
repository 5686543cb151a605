/*
 * Keeps the list of enabled lights: OnEnable adds a light unless it is already there, and
 * OnDisable takes it out, keeping the others in order.
 */
#include "platform/render/Light.h"

#include <algorithm>

namespace platform {

namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

const std::vector<Light*>& Light::allLights() { return Registry(); }

void Light::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Light::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

}  // namespace platform
