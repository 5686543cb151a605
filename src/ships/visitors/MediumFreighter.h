#pragma once

#include "ships/visitors/Visitor.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

// A goods trader twice the size of the light one, with a row of containers of which a random number
// show.
class MediumFreighter : public Visitor {
public:
    // Shows the containers, then fills the hold and the request.
    void SetContainers();
};

}  // namespace com::Kelmora::Farholm::Scripts::Ships
