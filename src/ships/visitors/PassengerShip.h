#pragma once

#include <vector>

#include "persistence/records/Guest.h"
#include "ships/visitors/Visitor.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

// A liner bringing guests to the station's habitation module and taking home those whose stay is over.
class PassengerShip : public Visitor {
public:
    std::vector<Personnel::Guest> guests;

    // Two to nine new guests.
    void SetGuests();

    void Start() override;
};

}  // namespace com::Kelmora::Farholm::Scripts::Ships
