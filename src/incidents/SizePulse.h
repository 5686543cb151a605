#pragma once

#include "platform/core/Component.h"

namespace com::Kelmora::Farholm::Scripts::Incidents {

// Makes a marker breathe: it grows and shrinks about a scale one larger than its own, `change` per
// second.
class SizePulse : public platform::Component {
public:
    bool isShrinking = false;
    float change = 0.25f;
    float scale = 2;
    float x = 1;
    float z = 1;

    void Start() override;
    void Update() override;
};

}  // namespace com::Kelmora::Farholm::Scripts::Incidents
