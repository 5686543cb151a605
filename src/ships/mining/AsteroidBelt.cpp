/*
 * Fills the belt when the station view starts, placing asteroids at random round the belt object
 * and handing a few comets their random orbit settings.
 */
#include "ships/mining/AsteroidBelt.h"

#include <string>

#include "platform/core/Transform.h"
#include "platform/util/Random.h"
#include "ships/OrbitMechanic.h"
#include "ships/mining/Asteroid.h"

namespace com::Kelmora::Farholm::Scripts {

void AsteroidBelt::Awake() {
    // The first belt to wake keeps the place; a later one does not take it over.
    if (!instance) instance = this;
}

void AsteroidBelt::OnDestroy() {
    // Only the belt that holds the place clears it, so destroying another leaves it reachable.
    if (instance == this) instance = nullptr;
}

void AsteroidBelt::Describe(Fields& out) const {
    out.emplace_back("asteroids", std::to_string(asteroids.size()));
    out.emplace_back("comets", std::to_string(comets.size()));
}

void AsteroidBelt::Start() {
    CreateAsteroids();
    CreateComets();
}

void AsteroidBelt::CreateAsteroids() {
    if (!asteroidModel) return;
    const int count = platform::Random::Range(minCount, maxCount);
    for (int i = 0; i < count; ++i) {
        Asteroid* asteroid = platform::Instantiate(asteroidModel, gameObject());
        if (!asteroid) continue;
        const float height = platform::Random::Range(-beltHeight, beltHeight);
        const float width = platform::Random::Range(0.0f, beltWidth);
        const int angle = platform::Random::Range(0, 360);
        const float scale = platform::Random::Range(0.05f, 0.2f);
        platform::Transform& t = *asteroid->transform();
        // The turn must come first: the move then runs along the rock's own forward axis. With
        // radius 200 and width 30 it ends 230 out at that angle; without the turn, all rocks would
        // lie in one direction.
        t.Rotate(platform::vec3::up, static_cast<float>(angle));
        t.Translate({0, height, width + radius}, platform::Space::Self);
        t.localScale = {scale, scale, scale};
        asteroids.emplace_back(asteroid);
    }
}

void AsteroidBelt::CreateComets() {
    if (!cometModel) return;
    const int count = platform::Random::Range(1, 5);
    platform::GameObject* parent = cometCollection ? cometCollection.get() : gameObject();
    for (int i = 0; i < count; ++i) {
        OrbitMechanic* comet = platform::Instantiate(cometModel, parent);
        if (!comet) continue;
        // Whole steps, upper bounds excluded: ratio 4 to 8, modifier 45 to 99.
        comet->orbitRatio = static_cast<float>(platform::Random::Range(4, 9));
        comet->incrementModifier = static_cast<float>(platform::Random::Range(45, 100));
        comets.emplace_back(comet);
    }
}

}  // namespace com::Kelmora::Farholm::Scripts
