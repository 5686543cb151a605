#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "persistence/JsonRecord.h"
#include "platform/clock/DateTime.h"

namespace com::Kelmora::Farholm::Scripts::Emails {

// One mail of the shipped mail box. `rewards` holds AttributeType values, `rewardCounts` the amount of
// each, in the same order.
struct Email {
    int32_t index = 0;
    // Not part of the JSON form: the table gives the day as "receivedOn", year-month-day.
    platform::DateTime receivedDate;
    std::string receivedOn;
    std::string subjectText;
    std::string toText;
    std::string fromText;
    std::string bodyText;
    bool isRead = false;
    std::vector<int32_t> rewards;
    std::vector<int32_t> rewardCounts;
};

constexpr auto JsonKeys(const Email*) {
    return std::tuple{JsonKey{"index", &Email::index},       JsonKey{"subjectText", &Email::subjectText},
                      JsonKey{"toText", &Email::toText},     JsonKey{"fromText", &Email::fromText},
                      JsonKey{"bodyText", &Email::bodyText}, JsonKey{"isRead", &Email::isRead},
                      JsonKey{"rewards", &Email::rewards},   JsonKey{"rewardCounts", &Email::rewardCounts},
                      JsonKey{"receivedOn", &Email::receivedOn}};
}

}  // namespace com::Kelmora::Farholm::Scripts::Emails
