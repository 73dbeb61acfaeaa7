#pragma once
// The game's one random generator (PCG32), behind Rand, Rnd and SetSeed.
// Tests seed it, or queue exact values to pin a roll.

#include <cstdint>
#include <deque>

class TRandom {
  public:
    void SetSeed(uint64_t seed);
    // A uniform integer between a and b, both included, bounds in either order.
    int32_t Rand(int32_t a, int32_t b);
    // A uniform real number in [a, b).
    float Rnd(float a, float b);
    // Tests: the next Rand calls return these values (clamped into their range).
    void Queue(int32_t value) { Queued.push_back(value); }

  private:
    uint32_t Next();
    uint64_t State = 0x853c49e6748fea9bULL;
    uint64_t Inc = 0xda3e39cb94b95bdbULL;
    std::deque<int32_t> Queued;
};
