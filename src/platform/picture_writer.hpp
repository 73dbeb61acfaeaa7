#pragma once
// Screen captures written behind the game's back: the frame is read back on
// the caller's thread, then encoded (an opaque RGB PNG, fast settings) and
// written by a thread of its own, so that play does not wait for either. The
// writer finishes every picture handed to it before it is destroyed.

#include "platform/pixmap.hpp"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class Picture_Writer {
  public:
    Picture_Writer() = default;
    ~Picture_Writer();
    Picture_Writer(const Picture_Writer&) = delete;
    Picture_Writer& operator=(const Picture_Writer&) = delete;

    // Hands a picture over; it is written to path (through a temporary file
    // and a rename) on the writer's thread.
    void Write(Pixmap picture, std::string path);
    // Returns once every picture handed over is written or has failed.
    void Wait();

    // Failures so far, "path: reason" (each also goes to standard error).
    std::vector<std::string> Failures() const;
    // Pictures written so far, and the thread that wrote them (for tests).
    uint64_t Written() const;
    std::thread::id Writer_Thread() const;

  private:
    struct Job {
        Pixmap Picture;
        std::string Path;
    };
    void Run();
    mutable std::mutex Lock;
    std::condition_variable Wake, Idle;
    std::deque<Job> Queue;
    bool Busy = false, Stopping = false;
    uint64_t Done = 0;
    std::vector<std::string> Failed;
    std::thread Worker; // started with the first picture
};

} // namespace platform
