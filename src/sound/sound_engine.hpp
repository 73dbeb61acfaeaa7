#pragma once
// The sound engine singleton Sound_Engine. Start-up fills the resident sounds;
// the continuous layers (music, atmosphere, ambient sources) come with the
// sound engine proper.

#include <memory>

namespace platform {
class Sound;
}

struct TSoundEngine {
    std::shared_ptr<platform::Sound> Combat_Music; // battle_loop.wav, looping
    std::shared_ptr<platform::Sound> Heartbeat;    // heart.wav, looping
    int Heartbeat_Channel = 0;                     // cued and paused at start-up
};

// The sounds that stay in memory for the whole run.
struct TResident_Sounds {
    // Footsteps: 0/1 hard, 2/3 soft, 4/5 dungeon, 6 empty, 7/8 wood.
    std::shared_ptr<platform::Sound> Step_Sounds[9];
    std::shared_ptr<platform::Sound> Mouse_Click;
    std::shared_ptr<platform::Sound> Deny_Sound;
    std::shared_ptr<platform::Sound> Mouse_Hover;
};
