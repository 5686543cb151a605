/*
 * Holds the fixed component tables of six module kinds and hands out the one that fits a kind.
 * Each entry joins an attribute with its texts, its button position and the research that opens
 * it, and ComponentSet returns a view of the table without copying it. An attribute can appear in
 * several tables with other texts and positions, so an entry is identified by module kind and
 * attribute together. The worker limit at the end depends only on a component's level.
 */
#include "station/ComponentSets.h"

#include <array>
#include <cstdint>

#include "persistence/records/ModuleComponentData.h"
#include "platform/util/Numbers.h"

namespace com::Kelmora::Farholm::Scripts {

namespace {

using A = StationAttribyteTypes;
using R = Research::ResearchTypes;

// Shared by the Shielding and Armor entries of all six tables, so an edit here changes the text in
// each of them.
constexpr const char* kProtection = "Provides some protection against meteors and hostile attacks.";

// The array length is deduced from the entries, so adding one needs no count to be changed. New
// entries without research belong above Shielding, since the tables promise base components first.
const std::array kCommandCenter{
    ComponentDefinition{
        A::Power, "Generator",
        "Provides electric power to the station. Upgrading will increase the electric output, "
        "allowing for more station modules.",
        210, 79, std::nullopt},
    ComponentDefinition{A::Communications, "Communications",
                        "Extends the range of anomoly detection. Allows for expeditions.", -200.81f, 150,
                        std::nullopt},
    ComponentDefinition{A::Crafting, "Crafting", "Improves crafting speed and levels.", -177, -19.67f,
                        std::nullopt},
    ComponentDefinition{A::Storage, "Storage", "Increases resource storage.", 180, -100, std::nullopt},
    ComponentDefinition{A::Shielding, "Shielding", kProtection, -229, -214.07f, R::Shielding},
    ComponentDefinition{A::Armor, "Armor", kProtection, 144, 234, R::ModuleArmor},
};

// Three entries are gated here: besides Shielding and Armor, Fleet Control waits for its own
// research. Only Scanning and Sentry Control are open from the start.
const std::array kDroneControl{
    ComponentDefinition{A::Scanning, "Scanning", "Extends the maximum time for offline resource gathering.",
                        134, 175, std::nullopt},
    ComponentDefinition{A::SentryControl, "Sentry Control",
                        "Allows control over two defense sentries per level.", -113.73f, -119, std::nullopt},
    ComponentDefinition{A::Shielding, "Shielding", kProtection, 180, -160, R::Shielding},
    ComponentDefinition{A::Armor, "Armor", kProtection, 297, 40, R::ModuleArmor},
    ComponentDefinition{A::FleetControl, "Fleet Control",
                        "Allows for the formation and management of fleets: one or more ships that work "
                        "together.",
                        -233, 117, R::FleetControl},
};

// Crafting and Storage are also in the command center's table, but with their own descriptions and
// positions, so a change to one table does not carry over to the other.
const std::array kIndustry{
    ComponentDefinition{A::Crafting, "Crafting", "Allows for more complex crafting plans.", -200.81f,
                        -166.23f, std::nullopt},
    ComponentDefinition{A::Storage, "Storage", "Increases the amount of resources that can be stored.", 194,
                        -87, std::nullopt},
    ComponentDefinition{A::Shielding, "Shielding", kProtection, -191, 152, R::Shielding},
    ComponentDefinition{A::Armor, "Armor", kProtection, 354, 87, R::ModuleArmor},
    ComponentDefinition{A::DataAnalysis, "Data Analysis",
                        "Improves the time spent analyzing data discs found throughout space.", 144, 234,
                        R::DataAnalysis},
};

// Three base components come first, and the two protective ones wait for the Shielding and
// ModuleArmor research as in the other tables.
const std::array kAgricultureHub{
    ComponentDefinition{A::RoboticController, "Robotic Controller", "Improves harvesting rate.", 111.9f, 111,
                        std::nullopt},
    ComponentDefinition{A::Composter, "Composter", "Improves food output.", 153.9f, -112, std::nullopt},
    ComponentDefinition{A::LivestockPens, "Livestock Pens", "Increases the amount of animals raised.",
                        -165.5f, -96, std::nullopt},
    ComponentDefinition{A::Shielding, "Shielding", kProtection, 371.45f, -57.036f, R::Shielding},
    ComponentDefinition{A::Armor, "Armor", kProtection, 77, 240, R::ModuleArmor},
};

// Four base components make this, with the command center's, one of the two longest tables at six
// entries.
const std::array kHabitation{
    ComponentDefinition{A::Commerce, "Commerce",
                        "Increases the amount of money earned. Increases happiness for your residents.",
                        164.6f, -171, std::nullopt},
    ComponentDefinition{A::Entertainment, "Entertainment", "Increases happiness for your residents.", 242.9f,
                        75, std::nullopt},
    ComponentDefinition{A::Restaurants, "Restaurants",
                        "Increases the number of residents living on the Station.", -227.36f, -159,
                        std::nullopt},
    ComponentDefinition{A::Hotels, "Hotels",
                        "Increases the maximum number of residents your Station can hold.", -195, 137,
                        std::nullopt},
    ComponentDefinition{A::Shielding, "Shielding", kProtection, 180, -100, R::Shielding},
    ComponentDefinition{A::Armor, "Armor", kProtection, 144, 234, R::ModuleArmor},
};

// PowerRegulator and PowerEfficiency are attributes of their own, separate from the Power
// attribute that the command center's Generator carries.
const std::array kPowerModule{
    ComponentDefinition{A::PowerRegulator, "Regulator", "Improved efficiency for power consumption.", 113.73f,
                        133, std::nullopt},
    ComponentDefinition{A::PowerEfficiency, "Efficiency",
                        "Improved solar panel efficiency allows for increased power production.", -191, -193,
                        std::nullopt},
    ComponentDefinition{A::Shielding, "Shielding", kProtection, -8, -246, R::Shielding},
    ComponentDefinition{A::Armor, "Armor", kProtection, -200.62f, 143, R::ModuleArmor},
};

}  // namespace

// The tables live for the whole program, so the returned span stays valid and callers may keep it.
// A new module kind needs its own case here, or it falls through to the default and gets no
// components.
std::span<const ComponentDefinition> ComponentSet(StationModuleTypes type) {
    switch (type) {
        case StationModuleTypes::CommandCenter:
            return kCommandCenter;
        case StationModuleTypes::DroneControl:
            return kDroneControl;
        case StationModuleTypes::Industry:
            return kIndustry;
        case StationModuleTypes::AgricultureHub:
            return kAgricultureHub;
        case StationModuleTypes::Habitation:
            return kHabitation;
        case StationModuleTypes::PowerModule:
            return kPowerModule;
        default:
            // An empty span lets callers loop over the result without a special case.
            return {};
    }
}

}  // namespace com::Kelmora::Farholm::Scripts

namespace com::Kelmora::Farholm::Scripts::StationComponents {

// Level 0 gives 0 + 1 = 1 worker, level 4 gives round(1.6) + 1 = 3, and level 10 gives 4 + 1 = 5.
// A whole level divided by 2.5 never ends in exactly one half, so the way halves are rounded does
// not matter.
int GetMaxWorkers(const ModuleComponentData& component) {
    const int half = platform::RoundToInt(component.level / 2.5);
    // Adding 1 to the largest int would overflow, which is undefined for signed values, so that
    // result is returned as it is.
    return half == INT32_MAX ? half : half + 1;
}

}  // namespace com::Kelmora::Farholm::Scripts::StationComponents
