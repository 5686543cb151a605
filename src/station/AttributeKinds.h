#pragma once

#include "persistence/records/Attribute.h"

namespace com::Kelmora::Farholm::Scripts::Attributes {

// The two resources an asteroid holds, each named after its kind.
struct Mineral : Attribute {
    explicit Mineral(float amount) : Attribute(AttributeType::Mineral, amount) { name = "Mineral"; }
};

struct Gas : Attribute {
    explicit Gas(float amount) : Attribute(AttributeType::Gas, amount) { name = "Gas"; }
};

}  // namespace com::Kelmora::Farholm::Scripts::Attributes
