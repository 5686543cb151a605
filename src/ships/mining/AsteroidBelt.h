#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace com::Kelmora::Farholm::Scripts {

class Asteroid;
class OrbitMechanic;

// The ring of asteroids round the station that mining drones fly to, and the comets that pass it. Both
// are scattered afresh at every start of the station view; nothing of them is saved.
class AsteroidBelt : public platform::Component {
public:
    static inline AsteroidBelt* instance = nullptr;

    std::vector<platform::Ref<Asteroid>> asteroids;
    std::vector<platform::Ref<OrbitMechanic>> comets;
    platform::Template<Asteroid> asteroidModel;
    platform::Template<OrbitMechanic> cometModel;
    platform::Ref<platform::GameObject> cometCollection;
    // Inner edge of the belt, from the belt object.
    float radius = 200;
    // Asteroids made: at least minCount, fewer than maxCount.
    int minCount = 0;
    int maxCount = 0;
    // How far the belt reaches out beyond its radius, and up and down from its plane.
    float beltWidth = 0;
    float beltHeight = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Describe(Fields& out) const override;

    void CreateAsteroids();
    void CreateComets();
};

}  // namespace com::Kelmora::Farholm::Scripts
