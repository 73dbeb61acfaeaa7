#include "platform/media.hpp"

namespace platform {

namespace {

// The bytes of a member that exists; a member that is there but cannot be
// read (damaged in the pack, wrong password) is refused like a bad picture.
std::optional<std::vector<uint8_t>> Read_Present(const Files& files, std::string_view locator) {
    if (!files.Exists(locator)) return std::nullopt;
    std::string why;
    auto bytes = files.Read(locator, &why);
    if (!bytes) {
        // Read's reason starts with the locator already.
        const std::string prefix = std::string(locator) + ": ";
        files.Report_Refusal(locator, why.compare(0, prefix.size(), prefix) == 0 ? why.substr(prefix.size()) : why);
    }
    return bytes;
}

} // namespace

bool Read_Picture(const Files& files, std::string_view locator, Pixmap& out) {
    out = Pixmap();
    auto bytes = Read_Present(files, locator);
    if (!bytes) return false;
    std::string why;
    if (Png_Decode(bytes->data(), bytes->size(), out, &why)) return true;
    files.Report_Refusal(locator, why);
    return false;
}

std::shared_ptr<Sound> Read_Sound(const Files& files, Audio& audio, std::string_view locator, bool loop) {
    auto bytes = Read_Present(files, locator);
    if (!bytes) return nullptr;
    const std::string_view name = locator.substr(locator.rfind('/') + 1);
    std::string why;
    auto sound = audio.Load_Sound(*bytes, loop, name, &why);
    if (!sound) {
        // The decoder puts the name in front; the report names the whole locator instead.
        const std::string prefix = std::string(name) + ": ";
        files.Report_Refusal(locator, why.compare(0, prefix.size(), prefix) == 0 ? why.substr(prefix.size()) : why);
    }
    return sound;
}

} // namespace platform
