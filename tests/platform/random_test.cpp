/*
 * Tests the random generator, whose state is static and shared by all callers. Each test therefore
 * sets the seed or state before it draws, and its results don't depend on which tests ran earlier.
 * Range is overloaded: whole numbers exclude the end, while fractional draws can return both ends.
 */
#include "platform/util/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <vector>

namespace platform {
namespace {

TEST(RandomGenerator, MatchesTheReferenceStreams) {
    // The generator's published reference outputs for the state {1, 2, 3, 4}.
    Random::SetState({1, 2, 3, 4});
    // Worked from the second state word as xoshiro256** does: 2 * 5 = 10, rotated left by 7 is
    // 1280, times 9 is 11520.
    EXPECT_EQ(Random::NextUInt64(), 11520u);
    EXPECT_EQ(Random::NextUInt64(), 0u);
    EXPECT_EQ(Random::NextUInt64(), 1509978240u);
    EXPECT_EQ(Random::NextUInt64(), 1215971899390074240u);
    // Seeding expands the seed with SplitMix64, whose first output for 0 is known.
    Random::InitState(0);
    EXPECT_EQ(Random::GetState()[0], 0xE220A8397B1DCDAFu);
}

TEST(RandomGenerator, ASeedReplaysTheSameDraws) {
    auto draw = [](uint64_t seed) {
        Random::InitState(seed);
        std::vector<float> out;
        // The three kinds of draw are interleaved, so a change in how much state one of them
        // consumes shifts the others too.
        for (int i = 0; i < 20; ++i) {
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Range(50.0f, 150.0f));
            out.push_back(Random::value());
        }
        return out;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));

    Random::InitState(99);
    Random::Range(0, 10);
    // The state is saved after a draw, so restoring it must resume mid-stream and not restart from
    // the seed.
    Random::State saved = Random::GetState();
    int first = Random::Range(0, 1'000'000);
    Random::SetState(saved);
    EXPECT_EQ(Random::Range(0, 1'000'000), first);
}

TEST(RandomRange, WholeNumbersIncludeTheStartAndExcludeTheEnd) {
    Random::InitState(1);
    std::map<int, int> counts;
    const int draws = 60'000;
    for (int i = 0; i < draws; ++i) ++counts[Random::Range(-2, 4)];
    ASSERT_EQ(counts.size(), 6u);
    EXPECT_EQ(counts.begin()->first, -2);
    EXPECT_EQ(counts.rbegin()->first, 3);
    // Six values share 60,000 draws, about 10,000 each, with 1,000 allowed either way.
    for (auto [value, count] : counts) EXPECT_NEAR(count, draws / 6, draws / 60) << value;

    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(0, 1), 0);
    std::set<int> reversed;
    for (int i = 0; i < 1000; ++i) reversed.insert(Random::Range(5, 2));
    // With the ends swapped the first argument is still the included one: 5 occurs and 2 doesn't.
    EXPECT_EQ(reversed, (std::set<int>{3, 4, 5}));
    for (int i = 0; i < 1000; ++i) {
        // This span is 2^32 - 1, too wide for an int.
        int full = Random::Range(INT_MIN, INT_MAX);
        EXPECT_NE(full, INT_MAX);
    }
}

TEST(RandomRange, FractionalDrawsReachBothEnds) {
    Random::InitState(2024);
    bool sawLow = false, sawHigh = false;
    // Hitting an exact end is rare, so the loop runs until both have been seen; the cap only
    // bounds a failing run.
    for (long i = 0; i < 200'000'000 && !(sawLow && sawHigh); ++i) {
        float f = Random::Range(0.2f, 0.4f);
        ASSERT_GE(f, 0.2f);
        ASSERT_LE(f, 0.4f);
        sawLow |= f == 0.2f;
        sawHigh |= f == 0.4f;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);

    bool sawZero = false, sawOne = false;
    for (long i = 0; i < 200'000'000 && !(sawZero && sawOne); ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sawZero |= v == 0.0f;
        sawOne |= v == 1.0f;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);
}

TEST(RandomRange, FractionalDrawsWithSwappedOrEqualEnds) {
    Random::InitState(3);
    double sum = 0;
    for (int i = 0; i < 10'000; ++i) {
        float f = Random::Range(150.0f, 50.0f);
        ASSERT_GE(f, 50.0f);
        ASSERT_LE(f, 150.0f);
        sum += f;
    }
    // Even draws between 50 and 150 average 100, which shows that swapped ends don't skew them.
    EXPECT_NEAR(sum / 10'000, 100.0, 2.0);
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

}  // namespace
}  // namespace platform
