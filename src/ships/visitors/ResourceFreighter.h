#pragma once

#include "ships/visitors/Visitor.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

// A bulk carrier selling raw resources: it arrives fully laden with six containers, a few of them
// already sold elsewhere.
class ResourceFreighter : public Visitor {
public:
    void Start() override;
};

}  // namespace com::Kelmora::Farholm::Scripts::Ships
