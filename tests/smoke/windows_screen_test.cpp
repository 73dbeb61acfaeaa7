// The backpack and the equipment window in the real window: kael3 starts a
// new game under Xvfb, the keys open both windows, and the screenshot shows
// the pack's window pictures at their places with the backpack's grid drawn
// over them. The points looked at lie outside every item's place.

#include "platform/pixmap.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string Staging = std::string(KAEL3_BINARY_DIR) + "/staging/";

platform::Pixmap Read_Png(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    platform::Pixmap p;
    platform::Png_Decode(bytes.data(), bytes.size(), p);
    return p;
}

int Distance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d += std::abs(int(a >> shift & 255) - int(b >> shift & 255));
    return d;
}

std::string Rgb(uint32_t c) {
    return std::to_string(c >> 16 & 255) + "," + std::to_string(c >> 8 & 255) + "," + std::to_string(c & 255);
}

// The picture's opaque pixel (px, py) shows at (x + px, y + py) on the screen.
void Expect_Picture_At(const platform::Pixmap& screen, const std::string& file, int x, int y,
                       std::initializer_list<std::pair<int, int>> points) {
    const platform::Pixmap picture = Read_Png(Staging + "gfx/" + file);
    ASSERT_FALSE(picture.Empty()) << file;
    for (auto [px, py] : points) {
        ASSERT_EQ(picture.Alpha(px, py), 255) << file << " " << px << "," << py;
        const uint32_t want = picture.Get(px, py), got = screen.Get(x + px, y + py);
        EXPECT_LE(Distance(want, got), 12)
            << file << " at " << px << "," << py << ": " << Rgb(got) << " for " << Rgb(want);
    }
}

// The last frame of a quick-started fighter's game in the real window after
// the replay's events; an empty picture when the game failed.
platform::Pixmap Screen_After(const std::string& replay, int frames) {
    const fs::path folder = fs::temp_directory_path() / ("kael3_windows_screen_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "replay.txt") << replay;
    const std::string shot = (folder / "screen.png").string();
    const std::string command = "'" KAEL3_BINARY "' --windowed --no-audio --quickstart fighter --frames " +
                                std::to_string(frames) + " --replay '" + (folder / "replay.txt").string() +
                                "' --save-dir '" + (folder / "save").string() + "' --screenshot '" + shot + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    platform::Pixmap screen = Read_Png(shot);
    fs::remove_all(folder);
    return screen;
}

TEST(Windows_Screen, Backpack_And_Equipment_Window_Open_With_Their_Keys) {
    // "i" opens the backpack, "e" the equipment window; the pointer rests on the automap.
    const platform::Pixmap screen =
        Screen_After("seed 1234\n10 mouse 900 200\n20 key 73 down\n21 key 73 up\n30 key 69 down\n31 key 69 up\n", 60);
    ASSERT_EQ(screen.Width, 1024);
    ASSERT_EQ(screen.Height, 768);

    // The backpack at (14, 24): its picture around the cells (items may lie in any cell).
    Expect_Picture_At(screen, "inventory_window.png", 14, 24, {{3, 300}, {408, 100}, {200, 3}, {100, 509}});
    // The grid's bottom line, under the last row of items.
    for (int x : {30, 200, 410})
        EXPECT_LE(Distance(screen.Get(x, 530), 0xFF414141), 6) << x << ",530 is " << Rgb(screen.Get(x, 530));
    // The equipment window beside it, at (440, 35), away from its slot boxes.
    Expect_Picture_At(screen, "paperdoll.png", 440, 35, {{20, 20}, {230, 150}, {130, 480}, {10, 300}});
}

// The quest journal opened by its key: the parchment and its header at their places.
TEST(Windows_Screen, Quest_Journal_Opens_With_Its_Key) {
    const platform::Pixmap screen = Screen_After("seed 1234\n10 mouse 900 200\n20 key 81 down\n21 key 81 up\n", 40);
    ASSERT_EQ(screen.Width, 1024);
    const platform::Pixmap back = Read_Png(Staging + "gfx/text_window_back.png");
    ASSERT_FALSE(back.Empty());
    const int x = 512 - back.Width / 2;
    // The first quest's few lines leave the parchment bare below them, down to the footer.
    Expect_Picture_At(screen, "text_window_back.png", x, 90, {{20, 300}, {back.Width - 40, 300}, {200, 400}});
    const platform::Pixmap header = Read_Png(Staging + "gfx/journalheader.png");
    int ink = 0; // the header's lettering differs from the parchment under it
    for (int px = 0; px < header.Width; ++px)
        if (header.Alpha(px, header.Height / 2) == 255 &&
            Distance(screen.Get(512 - header.Width / 2 + px, 109 + header.Height / 2), back.Get(280, 19 + 18)) > 60)
            ++ink;
    EXPECT_GT(ink, 5);
}

} // namespace
