#include "support/headless.hpp"
#include "ui/ui_state.hpp"
#include "ui/xflip.hpp"

#include <filesystem>
#include <gtest/gtest.h>

TEST(Screenshot, FirstFreeNumberIsUsed) {
    THeadless<TUi_State> t;
    std::string folder = t.Path("saves/");
    std::filesystem::create_directories(folder);
    t.G.Game_System.SavePath = folder;
    EXPECT_EQ(Save_Screenshot(t.G), "vk3_screen0.png");
    EXPECT_EQ(Save_Screenshot(t.G), "vk3_screen1.png");
    std::filesystem::remove(folder + "vk3_screen0.png");
    EXPECT_EQ(Save_Screenshot(t.G), "vk3_screen0.png") << "the gap is filled, nothing overwritten";
    EXPECT_EQ(Save_Screenshot(t.G), "vk3_screen2.png");
    EXPECT_EQ(t.G.Message_List.Lines.front().TextLine, "Screen captured and saved to the saved-game folder.");
    EXPECT_EQ(t.G.Message_List.Lines.front().Colour, 7);

    t.G.Game_System.SavePath = t.Path("missing/");
    try {
        Save_Screenshot(t.G);
        FAIL() << "an unlistable folder ends the program";
    } catch (const TGame_Exit& e) {
        EXPECT_EQ(e.Message, "Failed to read directory for ScreenCapture function.");
    }
}
