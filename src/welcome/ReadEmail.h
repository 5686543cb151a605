#pragma once

#include <cstdint>
#include <tuple>

#include "persistence/JsonRecord.h"

namespace com::Kelmora::Farholm::Scripts::Emails {

// What the player has done with one mail: opened it, claimed its rewards.
struct ReadEmail {
    int32_t index = 0;
    bool isRead = false;
    bool isClaimed = false;
};

constexpr auto JsonKeys(const ReadEmail*) {
    return std::tuple{JsonKey{"index", &ReadEmail::index}, JsonKey{"isRead", &ReadEmail::isRead},
                      JsonKey{"isClaimed", &ReadEmail::isClaimed}};
}

}  // namespace com::Kelmora::Farholm::Scripts::Emails
