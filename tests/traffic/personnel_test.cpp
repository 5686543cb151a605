#include <cmath>
#include <limits>
#include <regex>

#include "TrafficFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "station/HabitationModule.h"
#include "traffic/GuestPanel.h"
#include "traffic/PersonFactory.h"

namespace traffictest {
namespace {

using S::Personnel::GuestPanel;
using S::Personnel::PersonFactory;
using S::Personnel::PersonnelManager;

class Personnel : public TrafficFixture {
protected:
    void SetUp() override {
        TrafficFixture::SetUp();
        MakeWorld();
    }

    void Guests(int n) {
        StationGuests().clear();
        for (int i = 0; i < n; ++i) StationGuests().push_back(PersonFactory::NewGuest());
    }
};

// The starting shares, no bonuses and a level-1 module: 2 beds, and with organics in stock a
// happiness of 0.8, 71 money per guest, and 42 minerals, 12 gas and 27 organics of upkeep. Without
// organics the restaurants close: they earn and eat nothing and every guest minds.
TEST_F(Personnel, TheStartingSharesGiveTheKnownResults) {
    AddHabitation(1);
    struct Case {
        double organics;
        int beds, money, minerals, gas, organic;
        float happiness;
    };
    for (const Case& c : {Case{100, 2, 71, 42, 12, 27, 0.8f}, Case{0, 2, 56, 42, 12, 2, -0.625f}}) {
        SCOPED_TRACE(c.organics);
        Record().organic = c.organics;
        personnel->SetMods();
        EXPECT_EQ(personnel->bedsAvailability, c.beds);
        EXPECT_EQ(personnel->GetBeddingCount(), c.beds);
        EXPECT_EQ(personnel->moneyPaid, c.money);
        EXPECT_EQ(personnel->mineralAmount, c.minerals);
        EXPECT_EQ(personnel->gasAmount, c.gas);
        EXPECT_EQ(personnel->organicAmount, c.organic);
        EXPECT_NEAR(personnel->happinessMod, c.happiness, 1e-5f);
    }
    // More guests than beds: nobody is turned out, but everyone minds.
    Record().organic = 100;
    Guests(3);
    personnel->SetMods();
    EXPECT_NEAR(personnel->happinessMod, 0.8f - 1.5f, 1e-5f);
    EXPECT_EQ(StationGuests().size(), 3u);

    // Without a habitation module there is nothing: no beds, no earnings, no upkeep.
    Record().stationModules->clear();
    personnel->SetMods();
    EXPECT_EQ(personnel->bedsAvailability, 0);
    EXPECT_EQ(personnel->moneyPaid, 0);
}

// Each +5 takes from a fixed order of the other shares, the first that has any, and each -5 gives to
// one share; the sum stays 100. The buttons follow the bounds.
TEST_F(Personnel, ShareButtonsMoveFivePointsAndKeepTheSum) {
    AddHabitation(1);
    using Step = void (PersonnelManager::*)();
    struct Case {
        std::vector<Step> steps;
        std::array<int, 4> shares;  // hotel, restaurant, commerce, entertainment
    };
    const Case cases[] = {
        {{&PersonnelManager::AddHotelPct}, {30, 25, 25, 20}},
        {std::vector<Step>(10, &PersonnelManager::AddHotelPct), {75, 25, 0, 0}},
        {std::vector<Step>(11, &PersonnelManager::AddHotelPct), {80, 20, 0, 0}},
        {{&PersonnelManager::AddRestaurantPct}, {20, 30, 25, 25}},
        {{&PersonnelManager::AddCommercePct}, {25, 20, 30, 25}},
        {{&PersonnelManager::AddEntertainmentPct}, {20, 25, 25, 30}},
        {{&PersonnelManager::SubtractHotelPct}, {20, 30, 25, 25}},
        {{&PersonnelManager::SubtractRestaurantPct}, {25, 20, 30, 25}},
        {{&PersonnelManager::SubtractCommercePct}, {25, 25, 20, 30}},
        {{&PersonnelManager::SubtractEntertainmentPct}, {30, 25, 25, 20}},
    };
    for (const Case& c : cases) {
        personnel->hotelPct = personnel->restaurantPct = personnel->commercePct = personnel->entertainmentPct = 25;
        for (Step step : c.steps) (personnel->*step)();
        const std::array<int, 4> shares{personnel->hotelPct, personnel->restaurantPct, personnel->commercePct,
                                        personnel->entertainmentPct};
        EXPECT_EQ(shares, c.shares) << c.steps.size();
    }
    personnel->hotelPct = 100;
    personnel->restaurantPct = personnel->commercePct = personnel->entertainmentPct = 0;
    Frame();
    EXPECT_FALSE(personnel->addHotel->interactable);
    EXPECT_TRUE(personnel->subtractHotel->interactable);
    EXPECT_FALSE(personnel->subtractCommerce->interactable);
    EXPECT_TRUE(personnel->addCommerce->interactable);
    EXPECT_EQ(personnel->hotelText->text, "100%");
}

// The share and bonus texts are written only when their figure moves, so each must still follow its own:
// a share after a button, a bonus after its component's upgrade.
TEST_F(Personnel, ShareAndBonusTextsFollowTheirFigures) {
    AddHabitation(1);
    S::StationComponents::ModuleComponentData hotels;
    hotels.attributeType = StationAttribyteTypes::Hotels;
    hotels.moduleType = StationModuleTypes::Habitation;
    Record().stationModules->back().components->push_back(hotels);
    Frame();
    EXPECT_EQ(personnel->hotelText->text, "25%");
    EXPECT_EQ(personnel->hotelBonusText->text, "+0");

    personnel->AddHotelPct();
    Frame();
    EXPECT_EQ(personnel->hotelText->text, "30%");
    EXPECT_EQ(personnel->entertainmentText->text, "20%");
    EXPECT_EQ(personnel->restaurantText->text, "25%");

    station->UpdateModuleComponentLevel(StationModuleTypes::Habitation, StationAttribyteTypes::Hotels, 3);
    Frame();
    EXPECT_EQ(personnel->hotelBonusText->text, "+3");
    EXPECT_EQ(personnel->restaurantBonusText->text, "+0");
}

TEST_F(Personnel, MoodIconsByMood) {
    const std::pair<float, const char*> cases[] = {
        {1.49f, "Icons/AngryIcon"},  {1.5f, "Icons/SadIcon"},     {2.4f, "Icons/SadIcon"},
        {2.5f, "Icons/ContentIcon"}, {3.99f, "Icons/ContentIcon"}, {4.0f, "Icons/HappyIcon"},
        {1e30f, "Icons/HappyIcon"},  {-1e30f, "Icons/AngryIcon"},
    };
    for (const auto& [mood, icon] : cases) EXPECT_EQ(GuestPanel::MoodIconPath(mood), icon) << mood;
}

// New people come from the name tables with a face of 64; new guests stay 10 to 44 minutes in a mood
// of 2 to 4.
TEST_F(Personnel, NewGuestsHaveTableNamesFacesStaysAndMoods) {
    const std::regex name("[A-Z][a-z]+ [A-Z][a-z]+");
    bool men = false, women = false;
    for (int i = 0; i < 300; ++i) {
        const Guest g = PersonFactory::NewGuest();
        ASSERT_TRUE(g.name);
        ASSERT_TRUE(std::regex_match(*g.name, name)) << *g.name;
        ASSERT_GE(g.imageIndex, 0);
        ASSERT_LT(g.imageIndex, 64);
        const double minutes = (g.departureTime - platform::Clock::Now()).TotalMinutes();
        ASSERT_GE(minutes, 10);
        ASSERT_LE(minutes, 44);
        ASSERT_GE(g.mood, 2);
        ASSERT_LE(g.mood, 4);
        (g.isMale ? men : women) = true;
    }
    EXPECT_TRUE(men && women);
    EXPECT_EQ(PersonFactory::FacePath(true, 7), "Faces/Male/m7");
    EXPECT_EQ(PersonFactory::FacePath(false, 63), "Faces/Female/f63");
}

// Every refresh moves each guest's mood by the happiness times that frame's length, and marks the save.
TEST_F(Personnel, MoodsDriftByTheHappinessEachRefresh) {
    AddHabitation(1);
    Record().organic = 100;
    Guests(2);
    StationGuests()[0].mood = 3;
    StationGuests()[1].mood = 1;
    station->dataChanged = false;
    Frame(0.1f);  // the first frame refreshes
    EXPECT_NEAR(StationGuests()[0].mood, 3 + 0.8f * 0.1f, 1e-5f);
    EXPECT_NEAR(StationGuests()[1].mood, 1 + 0.8f * 0.1f, 1e-5f);
    EXPECT_TRUE(station->dataChanged);
    Frame(0.1f);  // no refresh until 2.5 seconds have passed
    EXPECT_NEAR(StationGuests()[0].mood, 3.08f, 1e-5f);
}

// Stored guests with broken names, faces or moods are mended when the scene starts and none is lost.
TEST_F(Personnel, BrokenStoredGuestsAreMendedAndKept) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        std::optional<std::string> name;
        int face;
        float mood;
        size_t nameLength;  // 0: a drawn name
        int faceAfter;
        float moodAfter;
    };
    const Case cases[] = {
        {std::nullopt, 3, 2, 0, 3, 2},
        {"", 3, 2, 0, 3, 2},
        {std::string(10000, 'x'), 3, 2, 64, 3, 2},
        {"Ann Lee", 70, nan, 7, 6, 3},
        {"Ann Lee", -1, inf, 7, 63, std::numeric_limits<float>::max()},
        {"Ann Lee", 0, -inf, 7, 0, -std::numeric_limits<float>::max()},
        {"Ann Lee", 0, 1e30f, 7, 0, 1e30f},
    };
    StationGuests().clear();
    for (const Case& c : cases) {
        Guest g = PersonFactory::NewGuest();
        g.name = c.name;
        g.imageIndex = c.face;
        g.mood = c.mood;
        StationGuests().push_back(g);
    }
    platform::Engine::Reset();
    MakeWorld();
    Frame();
    ASSERT_EQ(StationGuests().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Guest& g = StationGuests()[i];
        ASSERT_TRUE(g.name);
        if (cases[i].nameLength)
            EXPECT_EQ(g.name->size(), cases[i].nameLength);
        else
            EXPECT_FALSE(g.name->empty());
        EXPECT_EQ(g.imageIndex, cases[i].faceAfter);
        EXPECT_EQ(g.mood, cases[i].moodAfter);
    }
    EXPECT_TRUE(station->dataChanged);
}

// The habitation module's settlement charges and credits the amounts the personnel service works out.
TEST_F(Personnel, TheHabitationSettlementUsesThePersonnelAmounts) {
    AddHabitation(1);
    Record().organic = 100;
    Record().mineral = 100;
    Record().gas = 100;
    SaveSystem::data->money = 0;
    Guests(1);
    StationGuests()[0].mood = 5;  // pays in full
    auto* module = platform::GameObject::Create("Habitation", world)->AddComponent<S::HabitationModule>();
    module->moduleType = StationModuleTypes::Habitation;
    RunUntil([] { return SaveSystem::data->money > 0; }, 70, 0.5f);
    EXPECT_EQ(SaveSystem::data->money, 71);
    EXPECT_EQ(Record().mineral, 100 - 42);
    EXPECT_EQ(Record().gas, 100 - 12);
    EXPECT_EQ(Record().organic, 100 - 27);
}

}  // namespace
}  // namespace traffictest
