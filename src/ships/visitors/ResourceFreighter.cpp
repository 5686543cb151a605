/*
 * Hides containers in zero to three draws out of six, so repeated draws leave more showing.
 */
#include "ships/visitors/ResourceFreighter.h"

#include "platform/util/Random.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

void ResourceFreighter::Start() {
    DrawContainers(platform::Random::Range(0, 4), 6, false);
    FillResources();
}

}  // namespace com::Kelmora::Farholm::Scripts::Ships
