/*
 * Checks two simple movers: a comet body that runs along a tilted ellipse around a centre object,
 * and a spinner that turns on its own axis and about the line to a target. Frames are run with
 * chosen lengths, so each expected angle can be worked out by hand. The comet's path is checked by
 * undoing its tilt and testing the flat ellipse equation.
 */
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/util/Random.h"
#include "ships/OrbitMechanic.h"
#include "ships/RotateAndOrbit.h"
#include "support/EngineFixture.h"

namespace shipstest {
namespace {

namespace S = com::Kelmora::Farholm::Scripts;
using platform::GameObject;
using platform::Vector3;

class OrbitMechanicTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A fixed seed makes the comet's random ellipse the same on each run.
        platform::Random::InitState(11);
    }

    // Where a position lies on the comet's own (untilted) plane.
    static Vector3 Untilted(const S::OrbitMechanic& body) {
        // Only the tilt is undone and no centre is subtracted, which works because the station is
        // left at the origin.
        return glm::inverse(body.tilt()) * body.transform()->position();
    }
};

TEST_F(OrbitMechanicTest, ACometFollowsItsTiltedEllipseWithAStepThatGrowsNearItsCentre) {
    GameObject* center = GameObject::Create("Station");
    auto* comet = GameObject::Create("Comet")->AddComponent<S::OrbitMechanic>();
    comet->orbitRatio = 6;
    comet->incrementModifier = 50;
    comet->center = center;

    // The first frame picks the ellipse, so the axes can be read only after it.
    platform::Engine::RunFrame(0.02f);
    const float a = comet->semiMinor(), b = comet->semiMajor();
    EXPECT_GE(a, 800);
    EXPECT_LT(a, 2000);
    EXPECT_EQ(a, std::floor(a));
    EXPECT_FLOAT_EQ(b, 6 * a);

    for (int i = 0; i < 200; ++i) {
        const float before = comet->angle();
        // Measured before the frame, because the step depends on where the comet stood. At a
        // distance of 1000 the step is 2 pi / 50000, about 0.000126 radians; at 100 it is ten
        // times larger.
        float d = platform::Distance(center->transform.position(), comet->transform()->position());
        if (d == 0) d = 100;
        platform::Engine::RunFrame(0.02f);
        EXPECT_NEAR(comet->angle() - before, 2 * std::numbers::pi_v<float> / (d * 50), 1e-6f);
        const Vector3 p = Untilted(*comet);
        EXPECT_NEAR(p.y, 0, 0.05f);
        // The ellipse's middle lies 0.98 b along z from the station, which leaves b - 0.98 b =
        // 0.02 b at the near end.
        const float x = p.x / a, z = (p.z - 0.98f * b) / b;
        EXPECT_NEAR(x * x + z * z, 1, 1e-3f);
    }
    // Its near end passes the station at a fiftieth of the long axis.
    EXPECT_NEAR(platform::Magnitude(comet->PointAt(-std::numbers::pi_v<float> / 2)), 0.02f * b, 1e-2f);
}

TEST_F(OrbitMechanicTest, WithoutACentreTheBodyHoldsItsPlace) {
    auto* comet = GameObject::Create("Comet")->AddComponent<S::OrbitMechanic>();
    platform::Engine::RunFrame(0.02f);
    const Vector3 first = comet->transform()->position();
    for (int i = 0; i < 20; ++i) platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(comet->angle(), 0);
    EXPECT_EQ(comet->transform()->position(), first);
}

TEST_F(OrbitMechanicTest, ASpinnerTurnsOnItsAxisAndAboutTheAxisToItsTarget) {
    GameObject* spinner = GameObject::Create("Rock");
    auto* spin = spinner->AddComponent<S::RotateAndOrbit>();
    spin->rotationSpeed = 45;
    platform::Engine::RunFrame(1.0f);
    EXPECT_NEAR(spinner->transform.eulerAngles().y, 45, 1e-3f);

    GameObject* target = GameObject::Create("Planet");
    target->transform.SetPosition({0, 10, 0});
    spin->rotationSpeed = 0;
    spin->orbitDegrees = 30;
    spin->targetToOrbit = target;
    // The target is straight above, so the axis is y and the turn adds to the earlier 45. The full
    // 30 degrees arrive in a frame of 0.02 seconds: orbitDegrees is applied per frame and not
    // scaled by time.
    platform::Engine::RunFrame(0.02f);
    EXPECT_NEAR(spinner->transform.eulerAngles().y, 75, 1e-3f);
    // A target at the origin gives no axis; the spinner is left as it was.
    target->transform.SetPosition({0, 0, 0});
    platform::Engine::RunFrame(0.02f);
    EXPECT_NEAR(spinner->transform.eulerAngles().y, 75, 1e-3f);
}

}  // namespace
}  // namespace shipstest
