#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "ships/Ship.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

// What every ship from the jump gates shares: it flies at its template's own speeds, carries no
// upgradeable parts and takes no orders from the player.
class Visitor : public Ship {
public:
    // The cargo containers on the model; a kind shows or hides some of them for a varied look.
    std::vector<platform::Ref<platform::GameObject>> containers;

    int GetHoldSize() override { return holdSize; }
    float GetSpeed() override { return maxSpeed; }
    float GetTurnSpeed() override { return turnSpeed; }
    float GetDamageModifier() override { return damageModifier; }
    void Action() override {}
    void Return() override {}
    float GetShielding() override { return 0; }
    bool IsVisitorKind() const final { return true; }

    // Whether the ship is one of the kinds that come through the gates.
    static bool IsVisitor(const Ship* ship);

protected:
    // Shows (or hides) `times` containers drawn from the first `pool` of the model; the same one may
    // come up twice.
    void DrawContainers(int times, int pool, bool show);
};

}  // namespace com::Kelmora::Farholm::Scripts::Ships
