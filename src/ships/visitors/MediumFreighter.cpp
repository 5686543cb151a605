#include "ships/visitors/MediumFreighter.h"

#include "platform/util/Random.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

void MediumFreighter::SetContainers() {
    const int n = static_cast<int>(containers.size());
    // A model with fewer than two containers has nothing to draw from; the goods come all the same.
    if (n > 1) DrawContainers(platform::Random::Range(1, n), n, true);
    FillCargo();
    FillRequestList();
}

}  // namespace com::Kelmora::Farholm::Scripts::Ships
