/*
 * Checks the rules of the expedition service: what is offered, how a run starts, when it comes
 * due, what it can earn and how it is claimed. A run is followed through the save: StartExpedition
 * puts it into currentExpeditions, a Frame at or after its completeTime moves it to
 * completedExpeditions, and ClaimExpedition pays it out once unless it failed. Some tests skip the
 * earlier steps and write records straight into these lists. Where ships take part, the record and
 * the live object are both checked, since the service has to keep them in step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ExpeditionFixture.h"
#include "persistence/ItemData.h"
#include "persistence/Extensions.h"
#include "platform/io/Debug.h"
#include "ships/worker/WorkerDrone.h"

namespace expeditionstest {
namespace {

using S::Attributes::Attribute;

class ExpeditionModel : public ExpeditionFixture {
protected:
    // Indexes run from 0 to size - 1, and entry 0 alone gets type 0, which marks it as the first
    // expedition. The size must be at least 1, because front() needs an element.
    std::vector<ExpeditionData> Table(int size) {
        std::vector<ExpeditionData> table;
        for (int i = 0; i < size; ++i) table.push_back(Definition(i));
        table.front().ExpeditionType = 0;
        return table;
    }

    static std::set<int> Offered(const ExpeditionManager& m) {
        // A set makes the comparison independent of the order of the offers, but it would also
        // hide duplicates; tests about the exact number can use the list itself.
        std::set<int> out;
        for (const ExpeditionData& e : m.filteredExpeditions) out.insert(e.Index);
        return out;
    }

    // Throws for an unknown id, so the test fails at once instead of reading a bad reference. The
    // reference points into the list and is good only until runs are added or removed.
    ExpeditionSaveData& Running(int id) {
        for (ExpeditionSaveData& r : *Record().currentExpeditions)
            if (r.id == id) return r;
        throw std::runtime_error("no such run");
    }

    // Null means that the run has not been filed as completed. Fetch the pointer again after
    // anything that changes the list.
    const ExpeditionSaveData* Completed(int id) {
        for (const ExpeditionSaveData& r : *Record().completedExpeditions)
            if (r.id == id) return &r;
        return nullptr;
    }

    // Two numbers are easily mixed up: in a run, expeditionId is the index of its definition and
    // id is the run's own number. In a ship's record, expeditionId holds the run's own number.
    static ExpeditionSaveData Run(int definition, int id) {
        ExpeditionSaveData r;
        r.expeditionId = definition;
        r.id = id;
        return r;
    }
};

TEST_F(ExpeditionModel, ANewSaveOffersOnlyTheFirstDefinitionUntilItIsSent) {
    // Level 9 is enough for four offers, so the single offer below comes from the false flag and
    // not from a low level.
    SetAttribute(StationAttribyteTypes::Communications, 9);
    SaveSystem::data->firstExpeditionStarted = false;
    MakeWorld(Table(8));
    EXPECT_EQ(Offered(*manager), std::set<int>{0});

    AddShipRecord(ShipType::MiningDrone);
    manager->StartExpedition(manager->expeditionList[0], 0, {}, 100);
    EXPECT_EQ(SaveSystem::data->firstExpeditionStarted, true);
    // Emptied by hand, so that the old offer does not count towards the new draw.
    manager->filteredExpeditions.clear();
    manager->LoadExpeditionList();
    EXPECT_EQ(Offered(*manager).size(), 4u);
    EXPECT_FALSE(Offered(*manager).contains(0));
}

TEST_F(ExpeditionModel, OfferSizeGrowsWithCommunicationsRoundedHalfToEven) {
    SetAttribute(StationAttribyteTypes::Communications, 0);
    MakeWorld(Table(12));
    // The component is changed in place between draws, so the service has to read the level and
    // workers anew each time. Twelve definitions are more than any case asks for, so the supply
    // never limits the result.
    auto& component = Record().stationModules->front().components->back();
    const struct {
        int level, workers;  // each worker on board lifts every level by a tenth
        size_t offers;
    } cases[] = {{0, 0, 1}, {3, 0, 2}, {6, 0, 3}, {5, 7, 3} /* 8.5 rounds to 8 */, {9, 0, 4}};
    for (const auto& c : cases) {
        component.level = c.level;
        component.assignedWorkers = c.workers;
        manager->filteredExpeditions.clear();
        manager->LoadExpeditionList();
        EXPECT_EQ(manager->filteredExpeditions.size(), c.offers) << c.level << " with " << c.workers;
        EXPECT_FALSE(Offered(*manager).contains(0));
    }
}

TEST_F(ExpeditionModel, WhichDefinitionsMayBeOffered) {
    MakeWorld(Table(2));
    // No frame follows, so these bare records stay in the lists where they are put.
    Record().currentExpeditions->push_back(Run(1, 50));   // running: the non-repeatable one and R
    Record().currentExpeditions->push_back(Run(4, 51));
    Record().completedExpeditions->push_back(Run(2, 40));  // finished once
    Record().completedExpeditions->push_back(Run(3, 41));
    // Each definition is handed directly to the check, so its index need not be in the two-entry
    // table. The last arguments are the repeatable flag and the parent, where 0 means no parent.
    const struct {
        ExpeditionData definition;
        bool offered;
    } cases[] = {
        {Definition(1), false},                                 // not repeatable, running
        {Definition(2), false},                                 // not repeatable, completed once
        {Definition(5), true},                                  // not repeatable, never run
        {Definition(4, 30, 100, 10, 0, 2, true), false},        // repeatable without parent, running
        {Definition(3, 30, 100, 10, 0, 2, true), true},         // repeatable without parent, completed
        {Definition(6, 30, 100, 10, 0, 2, true, 2), true},      // its parent 2 has completed
        {Definition(7, 30, 100, 10, 0, 2, true, 1), false},     // its parent 1 is only running
    };
    for (const auto& c : cases)
        EXPECT_EQ(manager->CheckForExpeditionAdd(c.definition), c.offered) << c.definition.Index;
    // The loop has just accepted definition 5, so only its presence among the offers can explain
    // the refusal.
    manager->filteredExpeditions.push_back(Definition(5));
    EXPECT_FALSE(manager->CheckForExpeditionAdd(Definition(5)));  // already offered
}

TEST_F(ExpeditionModel, StartingFixesDurationCoinsAndAssignsTheShips) {
    AddShipRecord(ShipType::MiningDrone);
    AddShipRecord(ShipType::WorkerDrone);
    MakeWorld(Table(3));
    // A start value of 7 keeps the run numbers apart from the definition indexes 1 and 2.
    SaveSystem::data->nextExpeditionId = 7;
    Ship* miner = Live()[0];
    // Difficulty 2 multiplies time and coins by 5, so 30 minutes become 150 and 10 coins become
    // 50. Difficulty 1 multiplies them by 2.5, giving 75 minutes and 7.5 coins before rounding.
    const int hard = manager->StartExpedition(Definition(1, 30, 100, 10), 2, {miner}, 120);
    const int medium = manager->StartExpedition(Definition(2, 30, 100, 3), 1, {}, 0);
    EXPECT_EQ(hard, 7);
    EXPECT_EQ(medium, 8);
    EXPECT_EQ(SaveSystem::data->nextExpeditionId, 9);
    EXPECT_EQ(Running(7).completeTime, Start().AddMinutes(150));
    EXPECT_EQ(Running(7).coins, 50);
    EXPECT_EQ(Running(7).selectedPower, 120);
    EXPECT_EQ(Running(8).coins, 8);  // 7.5 rounds to the even 8
    EXPECT_EQ(Running(8).completeTime, Start().AddMinutes(75));

    // The miner was sent and the worker was not, so only the first record may carry the run's
    // number.
    const ShipData& record = (*Record().shipList)[0];
    EXPECT_EQ(record.expeditionId, 7);
    EXPECT_TRUE(record.isAssigned && record.isActive);
    EXPECT_EQ(miner->expeditionId, 7);
    EXPECT_TRUE(miner->isAssigned);
    EXPECT_FALSE(miner->gameObject()->activeSelf());  // away from the station
    EXPECT_FALSE((*Record().shipList)[1].expeditionId);
    EXPECT_TRUE(station->dataChanged);
}

TEST_F(ExpeditionModel, ARunSucceedsExactlyWhenItsPowerReachesTheUnscaledMinimum) {
    AddShipRecord(ShipType::MiningDrone);
    MakeWorld(Table(3));
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        // The values lie on both sides of the minimum of 100. They give the same outcome at each
        // difficulty, which shows that difficulty raises time and coins but not the power needed.
        for (int power : {99, 100}) {
            const int id = manager->StartExpedition(Definition(1, 30, 100), difficulty, {Live()[0]}, power);
            // This is 150 minutes, the duration at the highest difficulty, so one step is enough
            // for all three. The same drone goes out six times.
            platform::Clock::Advance(5 * 30 * 60);
            Frame();
            const ExpeditionSaveData* done = Completed(id);
            ASSERT_NE(done, nullptr);
            EXPECT_TRUE(done->isCompleted);
            EXPECT_EQ(done->isFailed, power == 99) << "difficulty " << difficulty;
            // Definition's default reward type pays resources, and a failed run has none stored.
            EXPECT_EQ(done->resources.has_value(), power == 100);
            // The drone is home again, object and record alike.
            EXPECT_FALSE(Live()[0]->isAssigned || Live()[0]->expeditionId);
            EXPECT_TRUE(Live()[0]->gameObject()->activeSelf());
            EXPECT_FALSE((*Record().shipList)[0].expeditionId || (*Record().shipList)[0].isAssigned);
        }
    }
    EXPECT_TRUE(Record().currentExpeditions->empty());
}

TEST_F(ExpeditionModel, ARunComesDueOnlyAtItsTimeAndTheClockTextFollowsTheEarliest) {
    MakeWorld(Table(3));
    // The service gets a label of the test's own, so its text can be read without the panel being
    // open.
    manager->timeText = scenes::expeditions::SpanText(canvas, "Time", {0, 0}, {1, 1}, "", 30);
    // The longer run is started first, so taking the first entry of the list instead of the
    // earliest time would show the wrong text.
    const int late = manager->StartExpedition(Definition(1, 60), 0, {}, 500);
    manager->StartExpedition(Definition(2, 30), 0, {}, 500);
    // One second short of the shorter run; the single second added below lands exactly on its
    // time, which already counts as due.
    platform::Clock::Advance(30 * 60 - 1);
    Frame();
    EXPECT_EQ(Record().currentExpeditions->size(), 2u);
    EXPECT_EQ(manager->timeText->text, S::Extensions::FormatTimeRemaining(Start().AddMinutes(30)));
    platform::Clock::Advance(1);
    Frame();
    ASSERT_EQ(Record().currentExpeditions->size(), 1u);
    EXPECT_EQ(Record().currentExpeditions->front().id, late);
    EXPECT_EQ(manager->timeText->text, S::Extensions::FormatTimeRemaining(Start().AddMinutes(60)));
    // Brings the total to 60 minutes, the time of the longer run. With no run left, the text is
    // empty.
    platform::Clock::Advance(30 * 60);
    Frame();
    EXPECT_EQ(manager->timeText->text, "");
}

TEST_F(ExpeditionModel, ARunWhoseDefinitionLeftTheTableFailsWithALogLineAndKeepsEverythingElse) {
    AddShipRecord(ShipType::WorkerDrone);
    (*Record().shipList)[0].expeditionId = 31;
    (*Record().shipList)[0].isAssigned = (*Record().shipList)[0].isActive = true;
    // The table below ends at index 2, so 99 has no definition. The time is already past and the
    // drone's record carries run 31, so the run must be resolved and the drone released without
    // moving the clock.
    ExpeditionSaveData orphan = Run(99, 31);
    orphan.coins = 500;
    orphan.completeTime = Start().AddMinutes(-1);
    Record().currentExpeditions->push_back(orphan);
    MakeWorld(Table(3));
    const ExpeditionSaveData* done = Completed(31);
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->isFailed);
    // The coins stay in the record although the run failed, but the claim below is still refused.
    EXPECT_EQ(done->coins, 500);
    EXPECT_TRUE(LogMentions("no definition 99"));
    EXPECT_FALSE(Live()[0]->isAssigned);
    EXPECT_FALSE(manager->ClaimExpedition(31));
}

TEST_F(ExpeditionModel, RewardDrawsStayInTheirRanges) {
    MakeWorld(Table(2));
    fabrication->catalog.resize(3);
    for (int i = 0; i < 3; ++i) {
        // Ids 20 and 21 have categories that may be drawn and 22 has category 5, so finding 22
        // among the items would show that the filter does not work.
        fabrication->catalog[i].Id = 20 + i;
        fabrication->catalog[i].Category = i == 2 ? 5 : i;  // category 5 is never a reward
    }
    for (int d = 0; d < 3; ++d) {
        int blueprintRuns = 0;
        // Many draws per difficulty make it likely that a value outside its range would turn up;
        // the fixed seed keeps the result repeatable.
        for (int n = 0; n < 400; ++n) {
            const auto prints = manager->GetAttributeRewards(d, true);
            ASSERT_LE(prints.size(), 2u);
            if (!prints.empty()) {
                ++blueprintRuns;
                EXPECT_EQ(prints[0].attribute, AttributeType::Blueprint);
                EXPECT_GE(prints[0].value, 1);
                // The upper bound is 4, 9 and 14 for difficulties 0, 1 and 2. A goldprint comes
                // only as a second entry and stays at 4 or less throughout.
                EXPECT_LE(prints[0].value, 5 * d + 4);
            }
            if (prints.size() == 2) {
                EXPECT_EQ(prints[1].attribute, AttributeType::Goldprint);
                EXPECT_LE(prints[1].value, 4);
            }
            const auto resources = manager->GetAttributeRewards(d, false);
            // Difficulty 0 may yield no resource at all, while difficulty 2 yields two or three.
            // Amounts start at 100 and end at 399, 799 or 1199, depending on difficulty.
            EXPECT_GE(static_cast<int>(resources.size()), d);
            EXPECT_LE(static_cast<int>(resources.size()), d + 1);
            for (const Attribute& r : resources) {
                EXPECT_LE(static_cast<int>(r.attribute), 3);
                EXPECT_GE(r.value, 100);
                EXPECT_LE(r.value, 400 * d + 399);
            }
            // Filled by the call in parallel with the returned ids: counts[i] belongs to items[i].
            std::vector<int> counts;
            const auto items = manager->GetItemRewards(d, counts);
            ASSERT_EQ(items.size(), counts.size());
            EXPECT_LE(static_cast<int>(items.size()), d + 2);
            for (size_t i = 0; i < items.size(); ++i) {
                EXPECT_TRUE(items[i] == 20 || items[i] == 21);
                EXPECT_GE(counts[i], 1);
                EXPECT_LE(counts[i], 5 * d + 4);
            }
        }
        // Four fifths of 400 is 320, so the limits leave 40 on either side, about five standard
        // deviations.
        EXPECT_GT(blueprintRuns, 280);  // four in five
        EXPECT_LT(blueprintRuns, 360);
    }
    fabrication->catalog.clear();
    // Starts with a leftover entry to show that the call empties the list even when the catalog
    // has nothing to draw from.
    std::vector<int> counts{1};
    EXPECT_TRUE(manager->GetItemRewards(2, counts).empty());
    EXPECT_TRUE(counts.empty());
}

TEST_F(ExpeditionModel, FinishingEarlyCostsAFifthOfTheRoundedMinutesInCrystals) {
    MakeWorld(Table(2));
    // A fifth of 61 is 12.2 and costs 12; a fifth of 2 is 0.4 and costs nothing. A time already
    // past gives 0 and not a negative price.
    const struct {
        double minutesLeft;
        int price;
    } prices[] = {{61, 12}, {12, 2}, {12.5, 2}, {2.5, 0}, {2, 0}, {-3, 0}};
    for (const auto& p : prices)
        EXPECT_EQ(ExpeditionManager::CompleteNowPrice(Start().AddMinutes(p.minutesLeft)), p.price) << p.minutesLeft;

    // One crystal short of the price. The refused attempt must leave the completion time as it
    // was.
    SaveSystem::data->crystal = 11;
    const int id = manager->StartExpedition(Definition(1, 61), 0, {}, 500);
    EXPECT_FALSE(manager->CompleteNow(1));  // 12 needed
    EXPECT_EQ(Running(id).completeTime, Start().AddMinutes(61));
    SaveSystem::data->crystal = 15;
    EXPECT_TRUE(manager->CompleteNow(1));
    // 15 less the price of 12.
    EXPECT_EQ(SaveSystem::data->crystal, 3);
    // The clock has not moved since the start, so it is the purchase that makes the run due for
    // this frame.
    Frame();
    EXPECT_NE(Completed(id), nullptr);
}

TEST_F(ExpeditionModel, ClaimingPaysCoinsItemsAndRoundedResourcesOnce) {
    MakeWorld(Table(2));
    S::Plans::ItemData item;
    item.Id = 4;
    // Well above the 7 pieces claimed below, so the count stays short of the next level.
    item.NextLevelCount = 100;
    fabrication->catalog.push_back(item);
    ExpeditionSaveData items = Run(1, 1);
    items.isCompleted = true;
    items.coins = 40;
    // The two lists are parallel: item 4, seven times.
    items.items = std::vector<int>{4};
    items.countList = std::vector<int>{7};
    ExpeditionSaveData resources = Run(1, 2);
    resources.isCompleted = true;
    resources.resources = std::vector<Attribute>{{AttributeType::Mineral, 120.5f},
                                                 {AttributeType::Goldprint, 3},
                                                 {AttributeType::Crystal, 9}};
    ExpeditionSaveData failed = Run(1, 3);
    failed.isCompleted = failed.isFailed = true;
    failed.coins = 99;
    // Written after MakeWorld, so loading does not touch these records. The three runs cover items
    // with coins, resources, and a failure.
    Record().completedExpeditions = std::vector<ExpeditionSaveData>{items, resources, failed};
    SaveSystem::data->money = 1;
    // Items are booked the way a finished order is, with its chance of a blueprint: here a certain one.
    fabrication->blueprintCheck = 1;
    // Taken before the claim, so the check below measures only what the claim adds.
    const int blueprints = station->Blueprints();

    EXPECT_TRUE(manager->ClaimExpedition(1));
    EXPECT_EQ(fabrication->GetCatalogItem(4)->Count, 7);
    EXPECT_EQ(storage->GetInventoryCount(4), 7);
    EXPECT_EQ(station->Blueprints(), blueprints + 1);
    // A blueprint was gained, so the raised chance falls back to its base value.
    EXPECT_FLOAT_EQ(fabrication->blueprintCheck, fabrication->baseBlueprintCheck);
    EXPECT_EQ(SaveSystem::data->money, 41);
    EXPECT_TRUE(station->catalogChanged);
    // The second claim is refused and the money stays at 1 + 40 = 41.
    EXPECT_FALSE(manager->ClaimExpedition(1));
    EXPECT_EQ(SaveSystem::data->money, 41);

    EXPECT_TRUE(manager->ClaimExpedition(2));
    EXPECT_EQ(station->Mineral(), 120);  // halves to even
    EXPECT_EQ(station->Goldprints(), 3);
    EXPECT_EQ(SaveSystem::data->crystal, 0);  // not a reward kind a run can pay

    // A failed run pays none of its 99 coins and is not marked as claimed either.
    EXPECT_FALSE(manager->ClaimExpedition(3));
    EXPECT_EQ(SaveSystem::data->money, 41);
    EXPECT_FALSE(Record().completedExpeditions->at(2).isClaimed);
}

TEST_F(ExpeditionModel, AWorkerAwayOnARunIsNotOfferedForWork) {
    AddShipRecord(ShipType::WorkerDrone);
    AddShipRecord(ShipType::WorkerDrone);
    MakeWorld(Table(2));
    // The first worker would be the natural next choice, so getting the second one shows that a
    // drone on a run is passed over.
    Ship* first = Live()[0];
    manager->StartExpedition(Definition(1), 0, {first}, 100);
    EXPECT_EQ(static_cast<Ship*>(ShipManager::instance->GetNextWorkerDrone()), Live()[1]);
}

}  // namespace
}  // namespace expeditionstest
