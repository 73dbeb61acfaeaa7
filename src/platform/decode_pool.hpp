#pragma once
// Decoding many pictures at once, on as many threads as the machine has cores
// (at most a few). Each result lands in its own slot, in the order given, so
// what the caller does with them does not depend on which thread finished first.

#include "platform/files.hpp"
#include "platform/pixmap.hpp"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace platform {

struct Decoded_Picture {
    bool Ok = false;
    Pixmap Pixels;
    std::string Error; // why it was refused, when not Ok
};

// Pictures decoded behind the caller's back: the threads start at once, the
// caller goes on with other work and collects the pictures with Finish (or
// drops them by destroying the batch, which waits for the threads).
class Png_Decode_Batch {
  public:
    // Each file is unpacked (decrypted) on the decoding thread, then decoded;
    // one that does not unpack is refused with Error "unreadable".
    explicit Png_Decode_Batch(std::vector<Packed_Member> files);
    ~Png_Decode_Batch();
    Png_Decode_Batch(const Png_Decode_Batch&) = delete;
    Png_Decode_Batch& operator=(const Png_Decode_Batch&) = delete;

    // The calling thread decodes what is left, then waits for the others.
    // Result i is files[i]'s. Call once.
    std::vector<Decoded_Picture> Finish();

  private:
    void Work();
    void Join();
    std::vector<Packed_Member> Files;
    std::vector<Decoded_Picture> Out;
    std::atomic<size_t> Next{0};
    std::vector<std::thread> Helpers;
};

// Png_Decode for every file at once; files[i] gives result i.
std::vector<Decoded_Picture> Png_Decode_All(std::vector<std::vector<uint8_t>> files);

// The number of helper threads used for n pictures.
int Decode_Threads(size_t n);

} // namespace platform
