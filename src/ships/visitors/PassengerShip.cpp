/*
 * Gives the liner a fresh guest list at start; Range leaves out its upper end, and clearing first
 * keeps a repeated call from adding to the old list.
 */
#include "ships/visitors/PassengerShip.h"

#include "platform/util/Random.h"
#include "traffic/PersonFactory.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

void PassengerShip::SetGuests() {
    const int n = platform::Random::Range(2, 10);
    guests.clear();
    for (int i = 0; i < n; ++i) guests.push_back(Personnel::PersonFactory::NewGuest());
}

void PassengerShip::Start() { SetGuests(); }

}  // namespace com::Kelmora::Farholm::Scripts::Ships
