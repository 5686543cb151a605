/*
 * Draws random numbers from one shared xoshiro256** generator. InitState spreads a seed over its
 * four words with SplitMix64, and the first draw or GetState seeds it from the system if nothing
 * has yet. Both Range forms and value() reduce NextUInt64 through Below, so restoring a saved
 * state repeats the same sequence of results.
 */
#include "platform/util/Random.h"

#include <random>

namespace platform {

namespace {

struct Generator {
    Random::State s{};
    bool seeded = false;
};

Generator& G() {
    static Generator g;
    return g;
}

uint64_t SplitMix64(uint64_t& x) {
    // Advances the caller's x, so repeated calls give different words from one seed.
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Uniform in [0, span) for 1 <= span <= 2^32 - 1, without the bias of a plain modulo.
uint32_t Below(uint32_t span) {
    uint64_t m = (Random::NextUInt64() >> 32) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span, the number of low values to redraw so that each result is equally
        // likely. For a span of 6 it is 4. The slow modulo is reached only when low < span.
        uint32_t threshold = static_cast<uint32_t>(0u - span) % span;
        while (low < threshold) {
            m = (Random::NextUInt64() >> 32) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

// Multiples of 1/2^24 from 0 to 1 are exact in a float.
constexpr uint32_t kFloatSteps = 1u << 24;

}  // namespace

void Random::InitState(uint64_t seed) {
    uint64_t x = seed;
    for (auto& word : G().s) word = SplitMix64(x);
    G().seeded = true;
}

Random::State Random::GetState() {
    // Seeds first, so the state handed out is the one the next draw uses.
    if (!G().seeded) InitState(std::random_device{}());
    return G().s;
}

void Random::SetState(const State& state) {
    G().s = state;
    // An all-zero state would only ever yield zeros.
    if (state == State{}) G().s[0] = 1;
    G().seeded = true;
}

uint64_t Random::NextUInt64() {
    Generator& g = G();
    if (!g.seeded) InitState(std::random_device{}());
    auto& s = g.s;
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

// Leaves out b whichever way round the ends are: (2, 5) gives 2 to 4 and (5, 2) gives 3 to 5.
// Equal ends use up no draw. The 64-bit differences keep the widest ranges from overflowing.
int Random::Range(int a, int b) {
    if (a == b) return a;
    if (a < b) {
        auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
        return static_cast<int>(static_cast<int64_t>(a) + Below(span));
    }
    auto span = static_cast<uint32_t>(static_cast<int64_t>(a) - b);
    return static_cast<int>(static_cast<int64_t>(a) - Below(span));
}

float Random::Range(float x, float y) {
    // The extra step makes both ends possible, and y is returned as it is to avoid rounding.
    uint32_t k = Below(kFloatSteps + 1);
    if (k == kFloatSteps) return y;
    double t = static_cast<double>(k) / kFloatSteps;
    return static_cast<float>(x + (static_cast<double>(y) - x) * t);
}

float Random::value() { return static_cast<float>(Below(kFloatSteps + 1)) / kFloatSteps; }

}  // namespace platform
