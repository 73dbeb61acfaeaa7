/*
 * Decodes a list of packed pictures in parallel. The constructor starts helper threads that each
 * claim the next unclaimed index from an atomic counter, unpack that file and decode it into the
 * matching result slot. Finish has the caller join in, then joins the helpers and hands back the
 * results in input order. Destruction instead stops new claims and waits.
 */
#include "platform/decode_pool.hpp"

#include <algorithm>

namespace platform {

namespace {
constexpr unsigned Max_Decode_Threads = 8;
}

int Decode_Threads(size_t n) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // Example: 3 files on a 16-core machine give 3 threads, and 100 files give 8.
    return int(std::min<size_t>({n, cores, Max_Decode_Threads}));
}

Png_Decode_Batch::Png_Decode_Batch(std::vector<Packed_Member> files) : Files(std::move(files)), Out(Files.size()) {
    const int threads = Decode_Threads(Files.size());
    for (int t = 0; t < threads; ++t) Helpers.emplace_back([this] { Work(); });
}

Png_Decode_Batch::~Png_Decode_Batch() {
    // Nothing more is started; the pictures under way are finished and dropped.
    Next = Files.size();
    Join();
}

// Each thread takes the next file not taken and writes only its own slot.
void Png_Decode_Batch::Work() {
    // Next++ is atomic, so each index goes to exactly one thread.
    for (size_t i = Next++; i < Files.size(); i = Next++) {
        Decoded_Picture& d = Out[i];
        std::vector<uint8_t> bytes;
        if (!Files[i].Unpack(bytes)) {
            d.Error = "unreadable";
            continue;
        }
        d.Ok = Png_Decode(bytes.data(), bytes.size(), d.Pixels, &d.Error);
    }
}

void Png_Decode_Batch::Join() {
    for (std::thread& h : Helpers)
        if (h.joinable()) h.join();
    Helpers.clear();
}

std::vector<Decoded_Picture> Png_Decode_Batch::Finish() {
    // The caller claims leftover files too, so the slots are all filled before the helpers are
    // joined.
    Work();
    Join();
    Files.clear();
    return std::move(Out);
}

std::vector<Decoded_Picture> Png_Decode_All(std::vector<std::vector<uint8_t>> files) {
    std::vector<Packed_Member> members(files.size());
    for (size_t i = 0; i < files.size(); ++i) members[i].Bytes = std::move(files[i]);
    return Png_Decode_Batch(std::move(members)).Finish();
}

} // namespace platform
