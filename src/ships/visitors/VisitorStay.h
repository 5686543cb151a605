#pragma once

#include "platform/core/Ref.h"

namespace com::Kelmora::Farholm::Scripts {
class TradeTransaction;
namespace Ships {
class Ship;
}
}  // namespace com::Kelmora::Farholm::Scripts

namespace com::Kelmora::Farholm::Scripts::StateMachines {

// The trade list entry a docked visitor holds for the length of its stay.
struct VisitorStay {
    // Opens the visitor's entry in the trade list (null while the scene has no trade list).
    static platform::Ref<TradeTransaction> Open(Ships::Ship* ship);
    // Removes the entry, and the trade list itself once no other visitor's entry is left.
    static void Close(platform::Ref<TradeTransaction>& entry);
};

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
