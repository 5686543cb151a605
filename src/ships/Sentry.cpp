/*
 * Keeps a sentry's markers and weapon model in step with its fields, and turns doubtful positions
 * and mount values into usable ones.
 */
#include "ships/Sentry.h"

#include <cmath>

#include "ships/ShipManager.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

namespace {
void Show(const platform::Ref<platform::GameObject>& o, bool shown) {
    if (platform::GameObject* g = o.get()) g->SetActive(shown);
}
}  // namespace

void Sentry::SetMovable(bool movable) {
    isMovable = movable;
    Show(directional, movable);
    Show(weaponRange, movable);
}

void Sentry::DisplayWeapons() {
    const int mount = static_cast<int>(weapon0Type.value_or(ShipWeaponType::Autocannon));
    Show(autoCannons, mount == static_cast<int>(ShipWeaponType::Autocannon));
    Show(beams, mount == static_cast<int>(ShipWeaponType::Beams));
    Show(missilePods, mount == static_cast<int>(ShipWeaponType::MissilePods));
}

platform::Vector3 Sentry::WithinPlayArea(platform::Vector3 offset) {
    // Must come before the length test: a NaN length compares false with the radius and would be
    // returned unchanged.
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || !std::isfinite(offset.z))
        return ShipManager::kSentryOffset;
    const float length = glm::length(offset);
    // An offset of (0, 0, 12000) is scaled by 0.5 to (0, 0, 6000).
    return length > kPlayRadius ? offset * (kPlayRadius / length) : offset;
}

// MissilePods is the upper bound, so a weapon numbered above it reads as Autocannon until this
// test is widened.
ShipWeaponType Sentry::KnownWeapon(std::optional<int32_t> mount) {
    return mount && *mount >= 0 && *mount <= static_cast<int32_t>(ShipWeaponType::MissilePods)
               ? static_cast<ShipWeaponType>(*mount)
               : ShipWeaponType::Autocannon;
}

void Sentry::Start() { maxSpeed = 0; }

// Checked each frame, so a changed weapon0Type shows without any further call.
void Sentry::Update() { DisplayWeapons(); }

}  // namespace com::Kelmora::Farholm::Scripts::Ships
