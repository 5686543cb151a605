#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "persistence/JsonRecord.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

// One help text, shown by the help button of the panel whose number is `index`.
struct InfoItem {
    int32_t index = 0;
    std::string title;
    std::string content;
};

constexpr auto JsonKeys(const InfoItem*) {
    return std::tuple{JsonKey{"index", &InfoItem::index}, JsonKey{"title", &InfoItem::title},
                      JsonKey{"content", &InfoItem::content}};
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
