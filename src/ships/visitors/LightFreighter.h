#pragma once

#include "ships/visitors/Visitor.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

// A small goods trader: one to two of its three containers show, and it brings a hold of goods and
// asks for one item.
class LightFreighter : public Visitor {
public:
    // Shows the containers, then fills the hold and the request.
    void SetContainers();
};

}  // namespace com::Kelmora::Farholm::Scripts::Ships
