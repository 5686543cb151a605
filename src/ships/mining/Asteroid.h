#pragma once

#include <vector>

#include "persistence/records/Attribute.h"
#include "platform/core/Component.h"

namespace com::Kelmora::Farholm::Scripts {

// One rock of the belt. It draws what it holds when it starts; mining never empties it.
class Asteroid : public platform::Component {
public:
    std::vector<Attributes::Attribute> resources;
    float minRadius = 100;
    int mineral = 0;
    int gas = 0;

    void Start() override;
    void Describe(Fields& out) const override;
};

}  // namespace com::Kelmora::Farholm::Scripts
