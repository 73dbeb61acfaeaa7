#pragma once
// While a sound device is being opened, ALSA and OpenAL Soft stay quiet: on a
// machine without a sound card they would print a dozen lines of their own,
// where the game says once that sound is off and why.

#include <string>

namespace platform {

class Quiet_Sound_Probe {
  public:
    Quiet_Sound_Probe();
    ~Quiet_Sound_Probe();
    Quiet_Sound_Probe(const Quiet_Sound_Probe&) = delete;
    Quiet_Sound_Probe& operator=(const Quiet_Sound_Probe&) = delete;

    // The first complaint of the sound system while quiet ("cannot find card
    // '0'"), empty when it had none.
    std::string First_Complaint() const;

  private:
    void* Alsa = nullptr; // the ALSA library, when there is one
    bool Set_Log_Level = false;
};

} // namespace platform
