/*
 * Sets the drone control panel's starting level from its record and picks the module picture that
 * matches the drone arm count.
 */
#include "station/DroneControlUpgrade.h"

#include <fmt/format.h>

#include <string>

#include "platform/io/Debug.h"
#include "platform/io/Resources.h"
#include "platform/ui/Image.h"
#include "ships/ShipManager.h"
#include "persistence/records/StationModuleData.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

void DroneControlUpgrade::StartKind() {
    const StationModuleData* data = moduleData();
    // Without a record this panel starts at level 1, where the command center and habitation
    // panels start at 0.
    level = data ? data->moduleLevel : 1;
    // The picture number is the arm count plus one: a count of 2 loads Icons/DroneControl3Icon.
    const std::string icon = fmt::format("Icons/DroneControl{0}Icon", Ships::ShipManager::GetDroneArmCount() + 1);
    platform::Debug::Log(icon);
    if (platform::ui::Image* image = moduleImage.get()) image->sprite = platform::Resources::LoadSprite(icon);
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
