#include "platform/decode_pool.hpp"

#include <algorithm>
#include <atomic>
#include <thread>

namespace platform {

namespace {
constexpr unsigned Max_Decode_Threads = 8;
}

int Decode_Threads(size_t n) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return int(std::min<size_t>({n, cores, Max_Decode_Threads}));
}

std::vector<Decoded_Picture> Png_Decode_All(const std::vector<std::vector<uint8_t>>& files) {
    std::vector<Decoded_Picture> out(files.size());
    std::atomic<size_t> next{0};
    // Each worker takes the next file not taken and writes only its own slot.
    auto work = [&] {
        for (size_t i = next++; i < files.size(); i = next++) {
            Decoded_Picture& d = out[i];
            d.Ok = Png_Decode(files[i].data(), files[i].size(), d.Pixels, &d.Error);
        }
    };
    const int threads = Decode_Threads(files.size());
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& h : helpers) h.join();
    return out;
}

} // namespace platform
