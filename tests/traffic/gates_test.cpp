#include <cmath>
#include <limits>
#include <set>

#include "TrafficFixture.h"
#include "platform/core/Math.h"
#include "scenes/Scenes.h"

namespace traffictest {
namespace {

class Gates : public TrafficFixture {
protected:
    std::vector<S::JumpGateData>& Stored() { return *(*SaveSystem::data->starSystems)[0].jumpGates; }
};

float Degrees(const Vector3& p) { return std::atan2(p.x, p.z) * 180.0f / 3.14159265f; }

float Wrap(float degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    return degrees;
}

// One to three gates 4000 to 4300 units out and within 900 above or below, spread evenly round the
// ring with a shift of at most sector / n, each facing the station and each kept in the system record.
TEST_F(Gates, ANewSystemGetsOneToThreeGatesSpreadRoundTheRingFacingTheStation) {
    std::set<size_t> counts;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        platform::Engine::Reset();
        ShipManager::ResetShared();
        Stored().clear();
        MakeWorld();
        platform::Random::InitState(seed);
        gates->FillJumpGates();
        const size_t n = gates->jumpgates.size();
        ASSERT_GE(n, 1u);
        ASSERT_LE(n, 3u);
        counts.insert(n);
        const float sector = 360.0f / static_cast<float>(n);
        ASSERT_EQ(Stored().size(), n);
        for (size_t i = 0; i < n; ++i) {
            const platform::Transform& t = gates->jumpgates[i]->transform;
            const Vector3 p = t.position();
            const float out = std::hypot(p.x, p.z);
            EXPECT_GE(out, 4000 - 0.5f);
            EXPECT_LE(out, 4300 + 0.5f);
            EXPECT_LE(std::fabs(p.y), 900 + 0.5f);
            EXPECT_LE(std::fabs(Wrap(Degrees(p) - sector * static_cast<float>(i))), sector / n + 0.01f);
            EXPECT_GT(glm::dot(t.forward(), platform::Normalized(-p)), 0.9999f);
            const auto& saved = *Stored()[i].location;
            EXPECT_NEAR(platform::Distance({saved[0], saved[1], saved[2]}, p), 0, 1e-3f);
        }
        EXPECT_TRUE(station->dataChanged);
        // A second fill in the same scene builds nothing more.
        gates->FillJumpGates();
        EXPECT_EQ(gates->jumpgates.size(), n);
    }
    EXPECT_EQ(counts, (std::set<size_t>{1, 2, 3}));
}

// The whole start sequence, twice: the second start stands the gates exactly where the first one put
// them, and a stored rotation plays no part: they face the station again.
TEST_F(Gates, ARestartRestoresTheStoredPositionsFacingTheStation) {
    std::vector<Vector3> first;
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        if (start == 1) {
            ASSERT_TRUE(SaveSystem::LoadStation());
            for (auto& gate : Stored()) gate.rotation = std::vector<float>{0.7f, -0.1f, 0.3f};
            ASSERT_TRUE(SaveSystem::SaveStation());
        }
        SaveSystem::data.reset();
        ShipManager::ResetShared();
        scenes::RegisterScenes();
        platform::Engine::LoadScene(scenes::kMainView);
        Frame();
        Frame();
        const S::JumpGateManager* live = S::JumpGateManager::instance;
        ASSERT_NE(live, nullptr);
        const std::vector<Vector3> positions = live->GatePositions();
        ASSERT_FALSE(positions.empty());
        for (const auto& gate : live->jumpgates)
            EXPECT_GT(glm::dot(gate->transform.forward(), platform::Normalized(-gate->transform.position())),
                      0.9999f);
        if (start == 0) {
            first = positions;
        } else {
            ASSERT_EQ(positions.size(), first.size());
            for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(positions[i], first[i]) << i;
        }
        ASSERT_TRUE(SaveSystem::SaveStation());
        platform::Engine::Reset();
    }
}

// Records without a usable position are dropped, the rest kept; with none left, new gates are drawn.
TEST_F(Gates, GateRecordsWithoutAPositionAreDroppedAndNewGatesDrawnWhenNoneIsLeft) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto record = [](std::optional<std::vector<float>> location) {
        S::JumpGateData gate;
        gate.location = std::move(location);
        return gate;
    };
    MakeWorld();
    gates->jumpGateDataList = {record(std::nullopt), record(std::vector<float>{1, 2}),
                               record(std::vector<float>{nan, 0, 4000}), record(std::vector<float>{0, 100, 4100})};
    gates->FillJumpGates();
    ASSERT_EQ(gates->jumpgates.size(), 1u);
    EXPECT_EQ(gates->jumpgates[0]->transform.position(), Vector3(0, 100, 4100));
    ASSERT_EQ(Stored().size(), 1u);

    platform::Engine::Reset();
    MakeWorld();
    gates->jumpGateDataList = {record(std::nullopt)};
    gates->FillJumpGates();
    EXPECT_GE(gates->jumpgates.size(), 1u);
    EXPECT_EQ(Stored().size(), gates->jumpgates.size());
}

}  // namespace
}  // namespace traffictest
