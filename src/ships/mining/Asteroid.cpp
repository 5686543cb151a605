/*
 * Gives an asteroid a single resource, gas or mineral, kept both as a count and as an entry in
 * resources.
 */
#include "ships/mining/Asteroid.h"

#include <string>

#include "platform/util/Random.h"

namespace com::Kelmora::Farholm::Scripts {

void Asteroid::Start() {
    // The upper bound is left out: kind is 0 or 1, amount 50 to 999.
    const int kind = platform::Random::Range(0, 2);
    const int amount = platform::Random::Range(50, 1000);
    if (kind == 1) {
        gas = amount;
        resources.emplace_back(AttributeType::Gas, static_cast<float>(amount));
    } else {
        mineral = amount;
        resources.emplace_back(AttributeType::Mineral, static_cast<float>(amount));
    }
}

void Asteroid::Describe(Fields& out) const {
    out.emplace_back("mineral", std::to_string(mineral));
    out.emplace_back("gas", std::to_string(gas));
}

}  // namespace com::Kelmora::Farholm::Scripts
