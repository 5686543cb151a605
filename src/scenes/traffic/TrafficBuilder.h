#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "scenes/MainViewContext.h"

namespace com::Kelmora::Farholm::Scripts {
class JumpGate;
class ShipIcon;
class TradeTransaction;
namespace Ships {
class Ship;
}
namespace Personnel {
class GuestPanel;
}
}  // namespace com::Kelmora::Farholm::Scripts

namespace scenes {

// The traffic round the station: the jump gates far out on their ring, the visitor kinds the fleet
// spawns through them, the trade list with its trade panel, and the guests' personnel panel with its
// button on the overlay. Needs the fleet and the overlay to be built first.
void BuildTraffic(MainViewContext& ctx);

// The visitor kinds in the order the fleet draws from: light freighter, medium freighter, resource
// freighter, and the passenger ship last.
std::vector<platform::Template<com::Kelmora::Farholm::Scripts::Ships::Ship>> VisitorTemplates();
platform::Template<com::Kelmora::Farholm::Scripts::JumpGate> JumpGateTemplate();
platform::Template<com::Kelmora::Farholm::Scripts::ShipIcon> ShipIconTemplate();
// A guest's card, shared by the trade panel's passenger lists and the personnel panel.
platform::Template<com::Kelmora::Farholm::Scripts::Personnel::GuestPanel> GuestCardTemplate();

// The trade list along the right edge of the overlay and the trade panel it opens.
void BuildTradePanels(MainViewContext& ctx);
// The personnel panel, its service and its button on the overlay's bar.
void BuildPersonnelPanel(MainViewContext& ctx);

}  // namespace scenes
