#pragma once

#include <string>

#include "persistence/records/Guest.h"
#include "platform/clock/DateTime.h"

namespace com::Kelmora::Farholm::Scripts::Personnel {

// Makes the people who visit the station: random ones for a new passenger ship, and stored ones
// rebuilt from a save.
class PersonFactory {
public:
    // A random person: sex, face and a name from the tables.
    static Person NewPerson();
    static Person MakePerson(bool isMale, std::string name, int index);
    // A random guest staying 10 to 44 minutes, in a mood of 2 to 4.
    static Guest NewGuest();
    static Guest MakeGuest(bool isMale, std::string name, int imageIndex, platform::DateTime departure,
                           float mood);

    static std::string GenerateName(bool isMale);
    static std::string GetFirstName(bool isMale);
    static std::string GetLastName();
    // "Faces/Male/m{0}" or "Faces/Female/f{0}".
    static std::string FacePath(bool isMale, int imageIndex);

    // Longest name a card shows; a stored name beyond it is cut.
    static constexpr size_t kMaxNameLength = 64;
    // Makes a stored guest fit to show and settle: a missing or empty name gets a new one, an overlong
    // one is cut, a face outside the pictures wraps into them, a mood that is not a number becomes 3
    // and an endless one the largest finite mood of its sign. True when anything changed.
    static bool Repair(Guest& guest);
};

}  // namespace com::Kelmora::Farholm::Scripts::Personnel
