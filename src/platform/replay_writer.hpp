#pragma once
// Writes a session's input as a replay file, the format Scripted_Input reads:
// a player attaches it to a bug report and `--replay` plays it back.

#include "platform/input.hpp"

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Replay_Writer {
  public:
    // Creates (or replaces) the file and writes its heading and the seed.
    bool Open(const std::string& path, std::optional<uint64_t> seed, std::string* error);
    bool Is_Open() const { return Out.is_open(); }
    void Add(const Replay_Event& event);
    // The end of a frame: its events reach the disk, so a crash loses at most one frame.
    void Frame_Done();
    // Writes what is left and closes; false when any write failed.
    bool Close(std::string* error);

    // One event as a line of the file, without the line end.
    static std::string Line(const Replay_Event& event);

  private:
    std::ofstream Out;
    std::string Path;
    std::vector<Replay_Event> Pending; // events of the frame still running
};

} // namespace platform
