/*
 * Tells visitor ships from others by a virtual call and switches randomly drawn containers on or
 * off.
 */
#include "ships/visitors/Visitor.h"

#include "platform/util/Random.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

bool Visitor::IsVisitor(const Ship* ship) { return ship && ship->IsVisitorKind(); }

void Visitor::DrawContainers(int times, int pool, bool show) {
    for (int i = 0; i < times; ++i) {
        const int index = platform::Random::Range(0, pool);
        // `pool` may exceed the containers present; such a draw is spent, not repeated, so fewer
        // than `times` may change.
        if (index < 0 || index >= static_cast<int>(containers.size())) continue;
        if (platform::GameObject* container = containers[static_cast<size_t>(index)].get())
            container->SetActive(show);
    }
}

}  // namespace com::Kelmora::Farholm::Scripts::Ships
