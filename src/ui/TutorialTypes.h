#pragma once

#include <cstdint>

namespace com::Kelmora::Farholm::Scripts::UIs {

// Which first-time overlay: each has its own "still to show" flag in the save root.
enum class TutorialTypes : int32_t {
    Main = 0,
    Drones = 1,
    Crafting = 2,
    Map = 3,
    Construction = 4,
    TradeStart = 5,
    TradePanel = 6,
    ExpeditionButton = 7,
    ExpeditionPanel = 8,
    SentryPanel = 9,
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
