/*
 * Implements TRandom as a PCG32 generator. Next steps a 64-bit state by Inc and turns the old
 * state into 32 output bits. Rand and Rnd both draw from Next, but Rand first serves any queued
 * test value. SetSeed resets the state and stream and empties the queue.
 */
#include "core/random.hpp"

#include <algorithm>

void TRandom::SetSeed(uint64_t seed) {
    State = 0;
    // Inc is always odd.
    Inc = (seed << 1u) | 1u;
    Next();
    State += seed;
    Next();
    Queued.clear();
}

uint32_t TRandom::Next() {
    uint64_t old = State;
    State = old * 6364136223846793005ULL + Inc;
    auto xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    auto rot = uint32_t(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

int32_t TRandom::Rand(int32_t a, int32_t b) {
    if (a > b) std::swap(a, b);
    if (!Queued.empty()) {
        int32_t v = Queued.front();
        Queued.pop_front();
        // A queued 9 for Rand(1, 6) gives 6.
        return std::clamp(v, a, b);
    }
    uint64_t span = uint64_t(int64_t(b) - int64_t(a)) + 1;
    // Rejection sampling keeps the draw uniform for any span.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t r;
    do r = span > 0xFFFFFFFFull ? (uint64_t(Next()) << 32 | Next()) % span : Next();
    while (span <= 0xFFFFFFFFull && r >= limit);
    if (span <= 0xFFFFFFFFull) r %= span;
    return int32_t(int64_t(a) + int64_t(r));
}

float TRandom::Rnd(float a, float b) {
    // The top 24 bits scaled by 2^-24 give a fraction in [0, 1).
    float unit = float(Next() >> 8) * (1.0f / 16777216.0f);
    return a + (b - a) * unit;
}
