/*
 * Checks the asteroid belt made by the scene's builder: where the rocks lie, what they hold, how
 * the comets orbit and where their tails point. StartBelt builds the belt without a station or
 * fleet, runs the two frames it needs to fill itself, and returns the shared instance whose lists
 * the tests walk. Placement and amounts are random, so most checks are on ranges. The last test
 * makes its belts by hand to follow the shared instance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "drones_fixture.h"
#include "platform/render/ParticleSystem.h"
#include "ships/OrbitMechanic.h"
#include "ships/mining/Asteroid.h"
#include "ships/mining/AsteroidBelt.h"
#include "ships/mining/Comet.h"

namespace dronestest {
namespace {

using platform::GameObject;
using platform::Vector3;
using S::AsteroidBelt;

class BeltTest : public DronesFixture {
protected:
    // The main view's belt on its own.
    AsteroidBelt& StartBelt() {
        scenes::MainViewContext ctx;
        ctx.world = GameObject::Create("World");
        scenes::BuildAsteroidBelt(ctx);
        // The belt scatters its rocks in the first frame; they draw their content in the second.
        Frames(2);
        return *AsteroidBelt::instance;
    }
};

TEST_F(BeltTest, AsteroidsAreScatteredThroughTheRingAndComeInTheScenesCount) {
    AsteroidBelt& belt = StartBelt();
    const int count = static_cast<int>(belt.asteroids.size());
    EXPECT_GE(count, scenes::belt::kMinCount);
    EXPECT_LT(count, scenes::belt::kMaxCount);
    for (const auto& ref : belt.asteroids) {
        const S::Asteroid* asteroid = ref.get();
        ASSERT_NE(asteroid, nullptr);
        EXPECT_EQ(asteroid->gameObject()->parent(), belt.gameObject());
        const Vector3 p = asteroid->transform()->localPosition;
        // Distance from the belt's centre in the x-z plane; y is the height and is checked
        // separately.
        const float out = std::hypot(p.x, p.z);
        EXPECT_GE(out, belt.radius - 1e-3f);
        EXPECT_LE(out, belt.radius + belt.beltWidth + 1e-3f);
        // The height counts to both sides of the plane, so the belt may be twice beltHeight thick.
        EXPECT_LE(std::abs(p.y), belt.beltHeight + 1e-3f);
        const Vector3 s = asteroid->transform()->localScale;
        EXPECT_EQ(s.x, s.y);
        EXPECT_EQ(s.x, s.z);
        EXPECT_GE(s.x, 0.05f);
        EXPECT_LE(s.x, 0.2f);
    }
}

TEST_F(BeltTest, EachAsteroidHoldsOneKindInAnAmountFromFiftyToNineHundredNinetyNine) {
    AsteroidBelt& belt = StartBelt();
    int gasRocks = 0, mineralRocks = 0;
    for (const auto& ref : belt.asteroids) {
        const S::Asteroid& a = *ref;
        ASSERT_EQ(a.resources.size(), 1u);
        const auto& held = a.resources.front();
        const bool gas = held.attribute == AttributeType::Gas;
        if (!gas) {
            EXPECT_EQ(held.attribute, AttributeType::Mineral);
        }
        const int amount = gas ? a.gas : a.mineral;
        EXPECT_EQ(gas ? a.mineral : a.gas, 0);
        // The amount is kept both as an integer field and as the float in the resource list. Whole
        // numbers below 1000 are exact in a float, so plain equality is fine.
        EXPECT_EQ(held.value, static_cast<float>(amount));
        EXPECT_GE(amount, 50);
        EXPECT_LT(amount, 1000);
        (gas ? gasRocks : mineralRocks) += 1;
    }
    // A belt holding a single kind would pass all the checks in the loop, so both kinds must turn
    // up.
    EXPECT_GT(gasRocks, 0);
    EXPECT_GT(mineralRocks, 0);
}

TEST_F(BeltTest, OneToFourCometsOrbitWithWholeNumberRatiosAndSpeeds) {
    AsteroidBelt& belt = StartBelt();
    ASSERT_GE(belt.comets.size(), 1u);
    ASSERT_LE(belt.comets.size(), 4u);
    for (const auto& ref : belt.comets) {
        const S::OrbitMechanic& comet = *ref;
        EXPECT_EQ(comet.gameObject()->parent(), belt.cometCollection.get());
        // The ratio is a floating-point value; being equal to its own floor shows that it is
        // whole.
        EXPECT_EQ(comet.orbitRatio, std::floor(comet.orbitRatio));
        EXPECT_GE(comet.orbitRatio, 4);
        EXPECT_LE(comet.orbitRatio, 8);
        EXPECT_EQ(comet.incrementModifier, std::floor(comet.incrementModifier));
        EXPECT_GE(comet.incrementModifier, 45);
        EXPECT_LE(comet.incrementModifier, 99);
    }
}

TEST_F(BeltTest, ACometsTailStreamsAwayFromItsCentreForFiveSeconds) {
    AsteroidBelt& belt = StartBelt();
    // Lets the comets travel along their orbits first, so the directions are not just those of the
    // starting pose.
    Frames(20);
    for (const auto& ref : belt.comets) {
        auto* comet = ref->gameObject()->GetComponent<S::Comet>();
        ASSERT_NE(comet, nullptr);
        platform::ParticleSystem* tail = comet->cometTail.get();
        ASSERT_NE(tail, nullptr);
        // Set to a wrong value on purpose, so the 5 read below can only come from Update.
        tail->startLifetime = 1;
        comet->Update();
        const GameObject& center = *comet->center;
        const Vector3 away =
            platform::Normalized(comet->transform()->position() - center.transform.position());
        // Both vectors have length one, so a distance near zero means the same direction. The
        // centre object is turned along with the tail.
        EXPECT_NEAR(platform::Distance(center.transform.forward(), away), 0, 1e-3f);
        EXPECT_NEAR(platform::Distance(tail->transform()->forward(), away), 0, 1e-3f);
        EXPECT_EQ(tail->startLifetime, 5);
    }
}

TEST_F(BeltTest, TheFirstBeltStaysTheInstanceUntilItIsGone) {
    AsteroidBelt* first = GameObject::Create("First")->AddComponent<AsteroidBelt>();
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<AsteroidBelt>();
    // No frame has run yet, so the first belt must have claimed the instance as soon as it was
    // added, and the second must have left it alone.
    EXPECT_EQ(AsteroidBelt::instance, first);
    platform::Destroy(first->gameObject());
    Frame();
    // The second belt still exists but does not take over the empty place.
    EXPECT_EQ(AsteroidBelt::instance, nullptr);
}

}  // namespace
}  // namespace dronestest
