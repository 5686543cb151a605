#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>
#include <string>

#include "fabrication/ItemSprites.h"
#include "persistence/SaveSystem.h"
#include "research/Perk.h"
#include "platform/render/SpriteLooks.h"
#include "scenes/looks/SpriteLookTable.h"

using platform::SpriteLooks;
using Kind = platform::SpriteLook::Kind;

namespace {

class SpriteLookTable : public ::testing::Test {
protected:
    void SetUp() override { scenes::RegisterSpriteLooks(); }
    void TearDown() override { SpriteLooks::Clear(); }
};

TEST_F(SpriteLookTable, EveryPictureNameGetsADrawnSymbolAndResourcesAreToldApart) {
    // Made-up names such as FooBarIcon, which has no look of its own, must still come out as a
    // visible badge.
    const char* names[] = {
        "Icons/MineralIcon",        "Icons/GasIcon",      "Icons/OrganicIcon", "Icons/RadioactiveIcon",
        "Icons/BlueprintIcon",      "Icons/CrystalIcon",  "Icons/MoneyIcon",   "Icons/CopperIcon",
        "Icons/LightFreighterIcon", "Drones/MiningDrone", "Drones/Something",  "Faces/Face3",
        "Icons/StorageIcon",        "Icons/FooBarIcon",   "Icons/WidgetIcon",  "Mystery"};
    for (const char* n : names) {
        auto look = SpriteLooks::LookOf(n);
        EXPECT_EQ(look.kind, Kind::Badge) << n;
        EXPECT_NE(look.glyph, 0u) << n;
        EXPECT_GT(look.color.w, 0) << n;
        EXPECT_GT(look.plate.w, 0) << n
                                   << ": the plate keeps an icon from being a bare glyph on any background";
    }
    // A set drops duplicates, so two resources sharing a glyph would leave fewer than seven
    // entries.
    std::set<uint32_t> resources;
    for (const char* n : {"Icons/MineralIcon", "Icons/GasIcon", "Icons/OrganicIcon", "Icons/RadioactiveIcon",
                          "Icons/BlueprintIcon", "Icons/CrystalIcon", "Icons/MoneyIcon"})
        resources.insert(SpriteLooks::LookOf(n).glyph);
    EXPECT_EQ(resources.size(), 7u) << "each raw resource has its own symbol";
    EXPECT_NE(SpriteLooks::LookOf("Icons/BlueprintIcon").color, SpriteLooks::LookOf("Icons/GoldprintIcon").color);
    EXPECT_NE(SpriteLooks::LookOf("Icons/StorageIcon").glyph, SpriteLooks::LookOf("Icons/MineralIcon").glyph)
        << "'storage' is not read as ore";
    EXPECT_EQ(SpriteLooks::LookOf("Drones/Something").glyph, SpriteLooks::LookOf("Drones/Other").glyph)
        << "any drone without a word of its own is drawn as a drone";
}

// The shipped catalog is drawn with a symbol of its own for every item and category, rather than the
// fallback that only tells names apart.
TEST_F(SpriteLookTable, EveryCatalogItemAndCategoryHasALookOfItsOwn) {
    namespace Plans = com::Kelmora::Farholm::Scripts::Plans;
    const std::vector<Plans::ItemData> catalog = com::Kelmora::Farholm::Scripts::SaveSystem::LoadNewCatalog();
    // An empty catalog would let the loop below pass without checking anything.
    ASSERT_GT(catalog.size(), 40u);
    for (const Plans::ItemData& item : catalog)
        EXPECT_TRUE(SpriteLooks::HasOwnLook(Plans::ItemSpritePath(item))) << Plans::ItemSpritePath(item);
    for (int category = 0; category < 8; ++category)
        EXPECT_TRUE(SpriteLooks::HasOwnLook(*Plans::CategorySpritePath(category))) << category;
    // The container's name begins with "Ship" too, so matching on that word alone would confuse
    // the two.
    EXPECT_NE(SpriteLooks::LookOf("Icons/ShippingContainerIcon").glyph, SpriteLooks::LookOf("Icons/ShipIcon").glyph)
        << "a container is not read as a ship";
    // Shows that HasOwnLook can say no, without which the checks above would prove nothing.
    EXPECT_FALSE(SpriteLooks::HasOwnLook("Icons/FooBarIcon"));
}

// A guest's mood and a visitor's trade entry are read from their icon alone, so each has a symbol of its
// own (not a fallback shape picked by the name's hash), and the four moods are told apart.
TEST_F(SpriteLookTable, GuestMoodsAndTradeEntriesAreDrawnByMeaning) {
    for (const char* n : {"Icons/FreighterSellIcon", "Icons/CraftingIcon", "Icons/PersonIcon"})
        EXPECT_TRUE(SpriteLooks::HasOwnLook(n)) << n;
    const char* moods[] = {"Icons/AngryIcon", "Icons/SadIcon", "Icons/ContentIcon", "Icons/HappyIcon"};
    std::set<std::pair<uint32_t, std::vector<float>>> looks;
    for (const char* n : moods) {
        EXPECT_TRUE(SpriteLooks::HasOwnLook(n)) << n;
        const platform::SpriteLook look = SpriteLooks::LookOf(n);
        looks.insert({look.glyph, {look.color.x, look.color.y, look.color.z}});
    }
    EXPECT_EQ(looks.size(), std::size(moods)) << "every mood looks different";
    EXPECT_NE(SpriteLooks::LookOf("Icons/AngryIcon").glyph, SpriteLooks::LookOf("Icons/HappyIcon").glyph);
}

// The worker figures of a module or a component are people, a free one dimmer than a taken one, and
// neither the crystal a finish-now price shows.
TEST_F(SpriteLookTable, WorkerFiguresAreDrawnAsPeople) {
    const platform::SpriteLook taken = SpriteLooks::LookOf("Icons/PaperDoll_Small");
    const platform::SpriteLook free = SpriteLooks::LookOf("Icons/PaperDoll_Small_Empty");
    EXPECT_TRUE(SpriteLooks::HasOwnLook("Icons/PaperDoll_Small"));
    EXPECT_TRUE(SpriteLooks::HasOwnLook("Icons/PaperDoll_Small_Empty"));
    EXPECT_EQ(taken.glyph, free.glyph);
    EXPECT_NE(taken.color, free.color);
    EXPECT_NE(free.glyph, SpriteLooks::LookOf("Icons/CrystalIcon").glyph);
}

// The perk offers down the left edge are told apart by their icons alone.
TEST_F(SpriteLookTable, EachPerkKindHasASymbolOfItsOwn) {
    namespace Perks = com::Kelmora::Farholm::Scripts::Perks;
    std::set<uint32_t> glyphs;
    for (Perks::PerkType type : {Perks::PerkType::SpeedIncrease, Perks::PerkType::DrillIncrease,
                                 Perks::PerkType::HoldIncrease, Perks::PerkType::CraftingSpeedIncrease})
        glyphs.insert(SpriteLooks::LookOf(std::string("Icons/") + Perks::PerkTypeName(type) + "Icon").glyph);
    EXPECT_EQ(glyphs.size(), 4u);
}

}  // namespace
