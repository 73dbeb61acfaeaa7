#include "platform/clock.hpp"

#include <chrono>
#include <thread>

namespace platform {

namespace {
int64_t Steady_Us() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

void Clock::Wait_Tick_60() {
    int tick = Ticks_60();
    while (Ticks_60() == tick) {
        // Time until the next tick, at least a millisecond.
        int64_t next_us = ((int64_t(tick) + 1) * 1000000 + 59) / 60;
        int64_t wait_ms = (next_us - Microsecs() + 999) / 1000;
        Sleep(int(wait_ms > 0 ? wait_ms : 1));
    }
}

Real_Clock::Real_Clock() : Start_Us(Steady_Us()) {}

int64_t Real_Clock::Microsecs() const {
    return Steady_Us() - Start_Us;
}

void Real_Clock::Sleep(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Manual_Clock::Sleep(int ms) {
    if (ms > 0) Micros += int64_t(ms) * 1000;
}

void Manual_Clock::Frame_Presented() {
    // Whole sixtieths without drift: frame n ends at n * 1000000 / 60 microseconds,
    // rounded up so that the 60 Hz counter reads exactly n.
    auto frame_end = [](int64_t n) { return (n * 1000000 + 59) / 60; };
    ++Frames;
    Micros += frame_end(Frames) - frame_end(Frames - 1);
}

Paced_Clock::Paced_Clock() : Start_Us(Steady_Us()) {}

void Paced_Clock::Sleep(int ms) {
    Manual_Clock::Sleep(ms);
    Hold_Pace();
}

void Paced_Clock::Frame_Presented() {
    Manual_Clock::Frame_Presented();
    Hold_Pace();
}

void Paced_Clock::Hold_Pace() {
    constexpr int64_t Most_Behind_Us = 100000;
    int64_t ahead = Microsecs() - (Steady_Us() - Start_Us);
    if (ahead > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(ahead));
    else if (ahead < -Most_Behind_Us)
        Start_Us = Steady_Us() - Microsecs();
}

uint64_t Fresh_Seed() {
    auto now = uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
    // The low bits change fastest; fold the whole value into 32 bits a person can copy.
    return (now ^ (now >> 32) ^ uint64_t(Steady_Us())) & 0xFFFFFFFFu;
}

} // namespace platform
