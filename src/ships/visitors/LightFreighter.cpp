/*
 * Makes one or two draws from the first three containers, since Range leaves out its upper end; a
 * repeated draw shows just one.
 */
#include "ships/visitors/LightFreighter.h"

#include "platform/util/Random.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

void LightFreighter::SetContainers() {
    const int times = platform::Random::Range(1, 3);
    DrawContainers(times, 3, true);
    FillCargo();
    FillRequestList();
}

}  // namespace com::Kelmora::Farholm::Scripts::Ships
