/*
 * Holds the built-in technologies as a constant table and turns it into ResearchItem records.
 * BuiltInResearchItems builds a new list on each call, which ResearchUIManager::LoadResearchItems
 * hands item by item to the save's list. A row's place in the table becomes its Index, the number
 * by which the cards and the ResearchTypes checks find a topic.
 */
#include "research/ResearchDefinitions.h"

#include <array>

#include "persistence/Extensions.h"

namespace com::Kelmora::Farholm::Scripts::Research {

namespace {

struct Definition {
    const char* name;
    ResearchCategories category;
    // Turned into an end time when the research starts: 120 gives 7200 seconds.
    float minutes;
    // Counted within a tab, so rows of different categories may share a position, as Shielding and
    // Sentry do at -410, 220.
    float x, y;
    const char* description;
};

// The order is part of the data: PowerModule is the ninth row and so has Index 8, and moving a row
// would tie saved progress to another technology. With fewer rows than the stated size, the last
// entries would have a null name.
constexpr std::array<Definition, 12> kDefinitions{{
    {"Shielding", ResearchCategories::General, 120, -410, 220,
     "A good shield protects against various environmental and hostile attacks. The stronger the shield, "
     "the more damage it will resist."},
    {"Sentry", ResearchCategories::Drone, 180, -410, 220,
     "A sentry is a specialized stationary drone used for defensive purposes."},
    {"SentryMissilePods", ResearchCategories::Drone, 70, 410, 220,
     "Sentry missile pods are more destructive; however, they have a slower rate of fire."},
    {"SentryLasers", ResearchCategories::Drone, 70, -410, -215,
     "Sentry Lasers are short ranged beam weapons which fire fast and often. Though the damage is lower "
     "than the other options, the high rate of fire can pulverise meteors and give pirates pause."},
    {"ModuleArmor", ResearchCategories::General, 120, 410, -215,
     "Armor plating allows for mitigating impact damage from meteors and hostiles. Higher level armor "
     "provides greater protection."},
    {"FleetControl", ResearchCategories::General, 120, 410, 220,
     "Fleet control allows for fleet formations and coordinations for better protection and greater "
     "survivability in expeditions."},
    {"DataAnalysis", ResearchCategories::General, 120, -410, -215,
     "Recover knowledge lost due to the invasion from analyzing data discs found across space."},
    {"IndustrialModule", ResearchCategories::Module, 60, -410, -57,
     "Gain access to more complex craftable items with the Industrial module. Increase your storage "
     "capacity with it's cargo containers."},
    {"PowerModule", ResearchCategories::Module, 60, 410, -57,
     "The Power module provides much needed power as the station grows in requirements."},
    {"AgricultureModule", ResearchCategories::Module, 60, -410, -497,
     "The Agriculture module is the source of an organic resource used to create food and support for "
     "hosting guests on the station."},
    {"HabitationModule", ResearchCategories::Module, 60, 410, -497,
     "To host guests, the Habitation module provides amenities that helps make guests happy."},
    {"DryDockModule", ResearchCategories::Module, 60, -410, -937, "The Dry Dock is where ships are built."},
}};

}  // namespace

std::vector<ResearchItem> BuiltInResearchItems() {
    std::vector<ResearchItem> items;
    items.reserve(kDefinitions.size());
    for (size_t i = 0; i < kDefinitions.size(); ++i) {
        const Definition& d = kDefinitions[i];
        ResearchItem item;
        item.Title = Extensions::Expand(d.name);
        item.Description = d.description;
        item.Category = static_cast<int32_t>(d.category);
        item.Index = static_cast<int32_t>(i);
        // No unlockTime is set either, so an item straight from the table reads as available, not
        // as running.
        item.IsUnlocked = false;
        // The cards read only the first two numbers.
        item.position = std::vector<float>{d.x, d.y, 0};
        item.unlockTimeInMinutes = d.minutes;
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace com::Kelmora::Farholm::Scripts::Research
