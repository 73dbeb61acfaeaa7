#pragma once
// Time for the game: a millisecond clock and the 60 Hz and 10 Hz tick counters.
// Rules never read the wall clock directly.

#include <cstdint>
#include <memory>

namespace platform {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual int64_t Microsecs() const = 0;
    int64_t Millisecs() const { return Microsecs() / 1000; }
    // Ticks since the clock was made: 60 and 10 a second.
    int Ticks_60() const { return int(Microsecs() * 60 / 1000000); }
    int Ticks_10() const { return int(Microsecs() * 10 / 1000000); }
    virtual void Sleep(int ms) = 0;
    // Sleeps until the 60 Hz counter moves on.
    void Wait_Tick_60();
    // The frame was presented (the manual clock steps here).
    virtual void Frame_Presented() {}
    // True when presenting a frame is what moves time on by a tick: such a
    // clock is never waited on before a frame is presented.
    virtual bool Steps_With_Frames() const { return false; }
};

// The machine's clock.
class Real_Clock : public Clock {
  public:
    Real_Clock();
    int64_t Microsecs() const override;
    void Sleep(int ms) override;

  private:
    int64_t Start_Us;
};

// Headless runs: one sixtieth of a second passes per presented frame, and
// sleeping advances the clock instead of waiting, so tests run at full speed.
class Manual_Clock : public Clock {
  public:
    int64_t Microsecs() const override { return Micros; }
    void Sleep(int ms) override;
    void Frame_Presented() override;
    bool Steps_With_Frames() const override { return true; }
    void Advance_Us(int64_t us) { Micros += us; }

  private:
    int64_t Micros = 0;
    int64_t Frames = 0;
};

// Recorded real sessions: game time passes exactly as in a headless run (a
// sixtieth of a second per presented frame, sleeps counted, not measured), so
// that the replay sees the same ticks; the machine's clock only holds the
// pace. A slow stretch is not made up for by running faster afterwards.
class Paced_Clock : public Manual_Clock {
  public:
    Paced_Clock();
    void Sleep(int ms) override;
    void Frame_Presented() override;

  private:
    void Hold_Pace();
    int64_t Start_Us;
};

// A random seed from the wall clock, for a session unlike the last one.
uint64_t Fresh_Seed();

} // namespace platform
