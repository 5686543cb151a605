#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "scenes/MainViewContext.h"

namespace com::Kelmora::Farholm::Scripts {
class Asteroid;
class OrbitMechanic;
namespace Ships {
class MiningDroneControlDisplay;
class WorkerDroneControlDisplay;
}  // namespace Ships
}  // namespace com::Kelmora::Farholm::Scripts

namespace scenes {

// The look and layout of the belt round the station, chosen for a phone held at the camera's usual
// distance (25 to 120 units from the station): the belt rings the station well outside that sphere, so
// it reads as a band of rocks behind the station from every angle, and a round trip to a rock is short
// enough to watch.
namespace belt {
inline constexpr float kRadius = 200;
inline constexpr float kWidth = 150;
inline constexpr float kHeight = 25;
inline constexpr int kMinCount = 120;
inline constexpr int kMaxCount = 181;  // exclusive
// The belt's plane runs through the middle of the starting station, level with the drone docks.
inline constexpr float kPlaneY = -50;
}  // namespace belt

// The asteroid belt with its comets, under the world root.
void BuildAsteroidBelt(MainViewContext& ctx);

// One rock; the belt scales it to 5 % to 20 %, which gives rocks of about 4 to 16 units.
platform::Template<com::Kelmora::Farholm::Scripts::Asteroid> AsteroidTemplate();
// One comet circling `center`, its tail streaming away from it.
platform::Template<com::Kelmora::Farholm::Scripts::OrbitMechanic> CometTemplate(platform::GameObject* center);

// The drone panel's control strips, one per docked drone: the mining strip (status, mineral or gas,
// start, stop) and the worker strip (status, auto-repair switch, recall).
platform::Template<com::Kelmora::Farholm::Scripts::Ships::MiningDroneControlDisplay>
MiningDroneStripTemplate();
platform::Template<com::Kelmora::Farholm::Scripts::Ships::WorkerDroneControlDisplay>
WorkerDroneStripTemplate();

}  // namespace scenes
