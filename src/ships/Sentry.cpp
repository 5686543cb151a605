#include "ships/Sentry.h"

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

void Sentry::Start() { maxSpeed = 0; }

void Sentry::Update() { DisplayWeapons(); }

}  // namespace com::Kelmora::Farholm::Scripts::Ships
