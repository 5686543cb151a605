/*
 * Checks the list of costs shown before a purchase, from the amounts passed to InitPanel to the
 * stock taken by DecrementResources. InitPanel makes an entry for each positive amount, and the
 * panel counts as affordable when the station covers them all. The check runs again in each frame
 * or when UpdateRequirements is called. The panel comes from the scene's own builder, and the
 * stocks belong to the station the fixture provides.
 */
#include <gtest/gtest.h>

#include "FabricationFixture.h"
#include "fabrication/RequirementsPanelManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/fabrication/RequirementsPanelBuilder.h"

namespace fabtest {
namespace {

using Scripts::UIs::RequirementItemPanelManager;
using Scripts::UIs::RequirementsPanelManager;

const platform::ui::Color kRed{1, 0.4f, 0.4f, 1};

class CostList : public FabricationFixture {
protected:
    void SetUp() override {
        FabricationFixture::SetUp();
        panel = scenes::BuildRequirementsPanel(platform::GameObject::Create("Canvas"));
    }

    // Entries hidden by a newer cost are left out of this search, so it gives what a player sees
    // and not all the children that still exist.
    std::vector<RequirementItemPanelManager*> Shown() const {
        return panel->gameObject()->GetComponentsInChildren<RequirementItemPanelManager>();
    }

    RequirementsPanelManager* panel = nullptr;
};

TEST_F(CostList, NothingToPayIsAffordable) {
    // A negative amount is treated like zero: it makes no entry and does not block.
    panel->InitPanel(0, 0, 0, 0, 0, 0, 0, -3);
    EXPECT_TRUE(panel->requirements().empty());
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(panel->isUpgradable);
}

TEST_F(CostList, ListsPositiveAmountsInKindOrderWithTheirIcons) {
    panel->InitPanel(2000, 500, 0, 100, 5, 60, 1, 2);
    std::vector<int> kinds;
    for (const auto& r : panel->requirements()) kinds.push_back(r.index);
    // Organic, kind 2, was passed as 0 and is left out. Positions in the list therefore differ
    // from kinds, and shown[2] below is radioactive, kind 3.
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 3, 4, 5, 6, 7}));

    auto shown = Shown();
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[0]->icon->sprite.name, "Icons/MineralIcon");
    EXPECT_EQ(shown[2]->icon->sprite.name, "Icons/RadioactiveIcon");
    EXPECT_EQ(shown[4]->icon->sprite.name, "Icons/coinIcon");
    EXPECT_EQ(shown[5]->icon->sprite.name, "Icons/BluePrintIcon");
    EXPECT_EQ(shown[0]->countText->text, "2.0K");
    EXPECT_EQ(shown[1]->countText->text, "500");
}

TEST_F(CostList, AShortfallIsRedAndBlocksUntilTheStockArrives) {
    // Half a unit short is still short: the stock must not be rounded up to 100 before it is
    // compared.
    station->SetMineral(99.5);
    panel->InitPanel(100, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(Shown().size(), 1u);
    RequirementItemPanelManager* minerals = Shown()[0];
    EXPECT_FALSE(panel->isUpgradable);
    EXPECT_FALSE(minerals->isAvailable);
    EXPECT_EQ(minerals->countText->color, kRed);

    station->SetMineral(100);
    // A frame is enough to compare again, without another InitPanel. The entry is updated in
    // place, so the pointer taken above stays usable.
    platform::Engine::RunFrame(0.02f);
    EXPECT_TRUE(panel->isUpgradable);
    EXPECT_TRUE(minerals->isAvailable);
    EXPECT_EQ(minerals->countText->color, platform::ui::Color::white());

    station->SetMineral(10);
    platform::Engine::RunFrame(0.02f);
    EXPECT_FALSE(panel->isUpgradable);
}

// One case per kind: the list is affordable at the exact amount and not one below it.
class EachKind : public CostList, public ::testing::WithParamInterface<int> {
protected:
    // The kinds follow the order of InitPanel's arguments, so this switch has to match the array
    // in Ask. Blueprints and goldprints are whole numbers, hence the casts.
    void Hold(double amount) {
        switch (GetParam()) {
            case 0:
                station->SetMineral(amount);
                break;
            case 1:
                station->SetGas(amount);
                break;
            case 2:
                station->SetOrganic(amount);
                break;
            case 3:
                station->SetRadioactive(amount);
                break;
            case 4:
                station->SetCrystal(amount);
                break;
            case 5:
                station->SetMoney(amount);
                break;
            case 6:
                station->SetBlueprints(static_cast<int>(amount));
                break;
            case 7:
                station->SetGoldprints(static_cast<int>(amount));
                break;
        }
    }
    void Ask(int amount) {
        int a[8] = {};
        a[GetParam()] = amount;
        panel->InitPanel(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    }
};

TEST_P(EachKind, ComparesAndChargesTheMatchingStock) {
    Hold(6);
    // 6 in stock against 7 asked fails and exactly 7 passes. The later charge takes 7 from 10 and
    // leaves 3.
    Ask(7);
    EXPECT_FALSE(panel->isUpgradable);
    Hold(7);
    panel->UpdateRequirements();
    EXPECT_TRUE(panel->isUpgradable);

    Hold(10);
    panel->DecrementResources();
    EXPECT_DOUBLE_EQ(RequirementItemPanelManager::StationAmount(GetParam()), 3);
}

// Range leaves out its upper end, so this runs kinds 0 to 7.
INSTANTIATE_TEST_SUITE_P(Kinds, EachKind, ::testing::Range(0, 8));

TEST_F(CostList, TakingMoreThanTheStockStopsAtZeroAndLeavesOtherStocksAlone) {
    station->SetMineral(50);
    station->SetGas(400);
    station->SetBlueprints(3);
    panel->InitPanel(80, 100, 0, 0, 0, 0, 1, 0);
    // Charging does not ask whether the list is affordable. Minerals go from 50 to 0 and not to
    // -30, while gas still pays its full 100 and blueprints their 1.
    panel->DecrementResources();
    EXPECT_DOUBLE_EQ(station->Mineral(), 0);
    EXPECT_DOUBLE_EQ(station->Gas(), 300);
    EXPECT_EQ(station->Blueprints(), 2);
}

TEST_F(CostList, ANewCostReplacesTheOldEntriesAtOnce) {
    station->SetMineral(1000);
    panel->InitPanel(10, 20, 0, 0, 0, 0, 0, 0);
    panel->InitPanel(0, 0, 0, 0, 0, 0, 0, 1);
    ASSERT_EQ(Shown().size(), 1u) << "old entries are hidden in the same frame";
    EXPECT_EQ(Shown()[0]->index, 7);
    EXPECT_FALSE(panel->isUpgradable);
    // Destroyed entries remain children until the frame ends, so the number of children is right
    // only after one has run.
    platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(panel->gameObject()->children().size(), 1u) << "and gone after it";

    // The panel was not affordable a moment ago. With the list empty, the next update has nothing
    // left to block it.
    panel->ClearRequirements();
    panel->UpdateRequirements();
    EXPECT_TRUE(panel->isUpgradable);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(CostList, WithoutAStationEveryAmountIsUnaffordable) {
    platform::Destroy(station->gameObject());
    // The destruction is completed by a frame, which is also when the static instance becomes
    // null.
    platform::Engine::RunFrame(0.02f);
    ASSERT_EQ(Scripts::SpaceStation::instance, nullptr);
    panel->InitPanel(0, 0, 0, 0, 0, 1, 0, 0);
    EXPECT_FALSE(panel->isUpgradable);
    panel->DecrementResources();  // nothing to take from, and no crash
}

}  // namespace
}  // namespace fabtest
