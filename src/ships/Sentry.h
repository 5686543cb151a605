#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "ships/Ship.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

// A fixed gun platform placed round the station from the sentry view. Its one weapon mount
// (weapon0Type) decides which weapon model shows.
class Sentry : public Ship {
public:
    // How far from the station a sentry may stand: beyond the farthest jump gate, so one can guard a
    // gate, but not lost in empty space.
    static constexpr float kPlayRadius = 6000;

    // Markers shown while the player places the sentry.
    platform::Ref<platform::GameObject> directional;
    platform::Ref<platform::GameObject> weaponRange;
    float radius = 0;
    bool isMovable = false;
    platform::Ref<platform::GameObject> autoCannons;
    platform::Ref<platform::GameObject> beams;
    platform::Ref<platform::GameObject> missilePods;

    void SetMovable(bool movable);
    // Shows the model of the mounted weapon: autocannons for none or Autocannon, beams, missile pods,
    // and none for a value the game does not know.
    void DisplayWeapons();
    // A sentry's place from the station as the game keeps it: one that is not a number goes to where
    // new sentries stand, one beyond the play radius is drawn in along its direction to the radius.
    static platform::Vector3 WithinPlayArea(platform::Vector3 offset);
    // The weapon a stored mount value stands for: none, or a value the game does not know, is the
    // autocannon every sentry starts with.
    static ShipWeaponType KnownWeapon(std::optional<int32_t> mount);

    // Sentries have no stats of their own and take no orders.
    int GetHoldSize() override { return 0; }
    float GetSpeed() override { return 0; }
    float GetTurnSpeed() override { return 0; }
    float GetDamageModifier() override { return 0; }
    void Action() override {}
    void Return() override {}
    float GetShielding() override { return 0; }

    void Start() override;
    void Update() override;
};

}  // namespace com::Kelmora::Farholm::Scripts::Ships
