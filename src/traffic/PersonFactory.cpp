/*
 * Creates random people and guests, rebuilds them from given values and repairs stored guests. The
 * random path picks sex and face, draws a first name from the table for that sex and a shared last
 * name, and for guests adds a departure time and a mood. Repair keeps stored values within the
 * same face range, so that FacePath gets an index the random path could also have produced.
 */
#include "traffic/PersonFactory.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <limits>

#include "platform/clock/Clock.h"
#include "platform/util/Random.h"

namespace com::Kelmora::Farholm::Scripts::Personnel {

namespace {

// Face indexes run from 0 to 63 for either sex; NewPerson draws from this range and Repair wraps
// into it.
constexpr int kFaces = 64;

constexpr std::array<const char*, 35> kMaleNames{
    "Adam",    "Aaron", "Allen", "Alex",  "Ben",   "Blake",  "Carl",  "Cameron", "Cid",
    "Dave",    "Don",   "Dan",   "Erik",  "Ely",   "Frank",  "George", "Hank",   "Harrison",
    "Igo",     "Jim",   "Klein", "Larry", "Leonard", "Mark", "Mortikai", "Nathan", "Ned",
    "Oscar",   "Pete",  "Robert", "Steve", "Ted",  "Tyrell", "Victor", "Wade"};
constexpr std::array<const char*, 31> kFemaleNames{
    "Amanda",  "Alex",    "Betty",   "Cindy",   "Carmen",  "Daisy",   "Danielle", "Erica",
    "Elizabeth", "Francine", "Gwen", "Hillary", "Ilsbeth", "Jessica", "Jennifer", "Lisa",
    "Lonnie",  "Kelly",   "Kristine", "Mary",   "Miranda", "Naomi",   "Natia",    "Penny",
    "Rachel",  "Raquel",  "Sara",    "Tamara",  "Tara",    "Violet",  "Wanda"};
constexpr std::array<const char*, 27> kLastNames{
    "Adamson", "Avery",  "Bennings", "Crawford", "Davis",  "Beaufort", "Dansen", "Emerson", "Echon",
    "Folson",  "Gallen", "Harway",   "Heph",     "Ing",    "Larson",   "Landers", "Kelpo",  "Morrison",
    "Noss",    "Orwell", "Palmer",   "Parker",   "Retton", "Sanderson", "Tolpa", "Urnan",   "Wilson"};

template <size_t N>
std::string Draw(const std::array<const char*, N>& names) {
    // The integer upper bound is exclusive, so N itself is never drawn and each entry can be.
    return names[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(N)))];
}

// Cuts at a character boundary, so a cut name is still valid text.
std::string CutName(const std::string& name) {
    // Expects a name longer than the limit, as Repair ensures. name[end] is the first byte to be
    // cut; if it is a UTF-8 continuation byte, the cut moves back to the start of that character.
    // A two-byte character at bytes 63 and 64 moves the end to 63 and is dropped whole.
    size_t end = PersonFactory::kMaxNameLength;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

}  // namespace

std::string PersonFactory::GetFirstName(bool isMale) { return isMale ? Draw(kMaleNames) : Draw(kFemaleNames); }

std::string PersonFactory::GetLastName() { return Draw(kLastNames); }

std::string PersonFactory::GenerateName(bool isMale) {
    // Drawn in its own statement because C++ does not fix the order in which arguments are
    // evaluated; this way the first name always uses the earlier random draw.
    std::string first = GetFirstName(isMale);
    return fmt::format("{} {}", first, GetLastName());
}

std::string PersonFactory::FacePath(bool isMale, int imageIndex) {
    return isMale ? fmt::format("Faces/Male/m{}", imageIndex) : fmt::format("Faces/Female/f{}", imageIndex);
}

Person PersonFactory::MakePerson(bool isMale, std::string name, int index) {
    Person p;
    p.isMale = isMale;
    p.name = std::move(name);
    p.imageIndex = index;
    return p;
}

Person PersonFactory::NewPerson() {
    const bool isMale = platform::Random::Range(0, 2) == 1;
    const int face = platform::Random::Range(0, kFaces);
    return MakePerson(isMale, GenerateName(isMale), face);
}

Guest PersonFactory::MakeGuest(bool isMale, std::string name, int imageIndex, platform::DateTime departure,
                               float mood) {
    Guest g;
    // Assigns just the Person part of the guest; departure and mood are set separately below.
    static_cast<Person&>(g) = MakePerson(isMale, std::move(name), imageIndex);
    g.departureTime = departure;
    g.mood = mood;
    return g;
}

Guest PersonFactory::NewGuest() {
    Guest g;
    static_cast<Person&>(g) = NewPerson();
    g.departureTime = platform::Clock::Now().AddMinutes(platform::Random::Range(10, 45));
    // The draw from 0.2 to 0.4 is scaled by ten, so a new guest starts between the sad and the
    // content icon, or at the very edge of the happy one.
    g.mood = 10 * platform::Random::Range(0.2f, 0.4f);
    return g;
}

bool PersonFactory::Repair(Guest& guest) {
    bool changed = false;
    if (!guest.name || guest.name->empty()) {
        guest.name = GenerateName(guest.isMale);
        // Each repair sets the flag, so the caller marks the save as changed only when a guest
        // really was altered.
        changed = true;
    } else if (guest.name->size() > kMaxNameLength) {
        guest.name = CutName(*guest.name);
        changed = true;
    }
    if (guest.imageIndex < 0 || guest.imageIndex >= kFaces) {
        // C++ keeps the sign of the dividend in a remainder, hence the added kFaces and the second
        // modulo: 70 becomes 6, -1 becomes 63 and -64 becomes 0.
        guest.imageIndex = ((guest.imageIndex % kFaces) + kFaces) % kFaces;
        changed = true;
    }
    if (std::isnan(guest.mood)) {
        // A NaN mood would stay NaN through every later addition; 3 gives the content icon.
        guest.mood = 3;
        changed = true;
    } else if (std::isinf(guest.mood)) {
        // A finite value is needed because infinity would swallow every later mood change.
        guest.mood = std::copysign(std::numeric_limits<float>::max(), guest.mood);
        changed = true;
    }
    return changed;
}

}  // namespace com::Kelmora::Farholm::Scripts::Personnel
