/*
 * Writes input events to a text replay file, one line per event. Open must succeed before anything
 * is kept: it truncates the file and writes the heading and, when given, the seed. Add buffers the
 * running frame's events in Pending, Frame_Done writes them and flushes, and Close writes what is
 * left and reports any failed write.
 */
#include "platform/replay_writer.hpp"

namespace platform {

bool Replay_Writer::Open(const std::string& path, std::optional<uint64_t> seed, std::string* error) {
    Path = path;
    Pending.clear();
    Out.open(path, std::ios::binary | std::ios::trunc);
    if (!Out) {
        if (error) *error = "cannot create " + path;
        return false;
    }
    Out << "# Kael III replay: one input event a line, \"frame kind values\" (see README).\n";
    if (seed) Out << "seed " << *seed << "\n";
    Out.flush();
    return bool(Out);
}

void Replay_Writer::Add(const Replay_Event& event) {
    // Events added before a successful Open, or after Close, are dropped without notice.
    if (!Out.is_open()) return;
    // Only the last position of the pointer within a frame can matter.
    if (event.What == Replay_Event::Kind::Mouse && !Pending.empty() &&
        Pending.back().What == Replay_Event::Kind::Mouse && Pending.back().Frame == event.Frame) {
        // Only a move directly after another move is replaced, so a move after a click in the same
        // frame keeps its place and the click keeps its own position.
        Pending.back() = event;
        return;
    }
    Pending.push_back(event);
}

void Replay_Writer::Frame_Done() {
    // A frame with no events writes nothing and skips the flush.
    if (!Out.is_open() || Pending.empty()) return;
    for (const Replay_Event& e : Pending) Out << Line(e) << '\n';
    Pending.clear();
    Out.flush();
}

bool Replay_Writer::Close(std::string* error) {
    // Closing a writer that was never opened counts as success.
    if (!Out.is_open()) return true;
    Frame_Done();
    Out.close();
    // The stream's error state is sticky, so a write that failed earlier is still reported here
    // along with a failed close.
    if (Out.fail()) {
        if (error) *error = "cannot write " + Path;
        return false;
    }
    return true;
}

// Any nonzero B is written as down: frame 120, Key, A 65, B 1 gives "120 key 65 down".
std::string Replay_Writer::Line(const Replay_Event& e) {
    std::string line = std::to_string(e.Frame) + ' ';
    auto updown = [](int down) { return down ? " down" : " up"; };
    switch (e.What) {
    case Replay_Event::Kind::Key:
        return line + "key " + std::to_string(e.A) + updown(e.B);
    case Replay_Event::Kind::Hold:
        return line + "hold " + std::to_string(e.A) + updown(e.B);
    case Replay_Event::Kind::Char:
        return line + "char " + std::to_string(e.A);
    case Replay_Event::Kind::Mouse:
        return line + "mouse " + std::to_string(e.A) + ' ' + std::to_string(e.B);
    case Replay_Event::Kind::Button:
        return line + "button " + std::to_string(e.A) + updown(e.B);
    case Replay_Event::Kind::Wheel:
        return line + "wheel " + std::to_string(e.A);
    case Replay_Event::Kind::Close:
        return line + "close";
    }
    // Reached only by a Kind value outside the listed cases, which is written as a close.
    return line + "close";
}

} // namespace platform
