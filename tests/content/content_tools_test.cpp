// The content tools' building blocks: placing scaled pieces on their ground
// point, reading the catalogue, writing sounds.

#include "audio.hpp"
#include "catalogue.hpp"
#include "image.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using namespace content;

namespace {

// The opaque pixels' centre of mass.
void Centroid(const Image& img, float& x, float& y) {
    double sx = 0, sy = 0, sw = 0;
    for (int j = 0; j < img.Height; ++j)
        for (int i = 0; i < img.Width; ++i) {
            double a = img.At(i, j)[3];
            sx += a * (i + 0.5);
            sy += a * (j + 0.5);
            sw += a;
        }
    x = float(sx / sw);
    y = float(sy / sw);
}

// Named per process: several test runs may share the machine.
std::string Temp(const std::string& name) {
    return std::string(::testing::TempDir()) + "/kael3_" + std::to_string(::getpid()) + "_" + name;
}

} // namespace

// A piece lands with its ground point on the anchor, whatever the scale, also
// when the anchor falls between pixels.
TEST(ContentImage, PlaceScaledPutsTheGroundPointOnTheAnchor) {
    struct Case {
        float scale, ax, ay;
    };
    for (Case c :
         {Case{1.0f, 20.0f, 30.0f}, Case{0.9f, 20.0f, 30.0f}, Case{0.5f, 31.5f, 17.25f}, Case{1.375f, 25.0f, 25.0f}}) {
        // A 9 x 9 block whose centre (the ground point) is (14.5, 10.5) in a 24 x 20 piece.
        Image piece(24, 20);
        for (int j = 6; j < 15; ++j)
            for (int i = 10; i < 19; ++i) piece.Set(i, j, {1, 1, 1, 1});
        Image cell(64, 64);
        Place_Scaled(cell, piece, 14.5f, 10.5f, c.scale, c.ax, c.ay);
        float x, y;
        Centroid(cell, x, y);
        EXPECT_NEAR(x, c.ax, 0.15f) << "scale " << c.scale;
        EXPECT_NEAR(y, c.ay, 0.15f) << "scale " << c.scale;
    }
}

TEST(ContentImage, PlaceScaledMirrorsAboutTheGroundPoint) {
    Image piece(10, 4);
    piece.Set(0, 1, {1, 0, 0, 1}); // left of the ground point (5, 2)
    Image cell(20, 10);
    Place_Scaled(cell, piece, 5, 2, 1.0f, 10, 5, true);
    // Mirrored, the red pixel stands as far right of the anchor as it stood left.
    EXPECT_GT(cell.At(14, 4)[3], 200);
    EXPECT_EQ(cell.At(5, 4)[3], 0);
}

TEST(ContentImage, PngRoundTripKeepsPixels) {
    Image img(3, 2);
    img.Set(0, 0, {1, 0, 0, 1});
    img.Set(2, 1, {0, 0, 1, 0.5f});
    std::string error, path = Temp("round.png");
    ASSERT_TRUE(Save_Png(path, img, error)) << error;
    Image back;
    ASSERT_TRUE(Load_Png(path, back, error)) << error;
    ASSERT_EQ(back.Width, 3);
    ASSERT_EQ(back.Height, 2);
    EXPECT_EQ(back.Pixels, img.Pixels);
    int w = 0, h = 0;
    EXPECT_TRUE(Png_Size(path, w, h));
    EXPECT_EQ(w * 10 + h, 32);
}

TEST(ContentCatalogue, ReadsNumbersSizesAndPoints) {
    struct Case {
        const char* text;
        std::vector<int> numbers;
    };
    for (const Case& c : {Case{"12", {12}}, Case{"33-36", {33, 34, 35, 36}}, Case{"251 to 253", {251, 252, 253}},
                          Case{"1, 2, 5", {1, 2, 5}}, Case{"116-118 and 120", {116, 117, 118, 120}}}) {
        std::vector<int> n;
        EXPECT_TRUE(Parse_Numbers(c.text, n)) << c.text;
        EXPECT_EQ(n, c.numbers) << c.text;
    }
    std::vector<int> none;
    EXPECT_FALSE(Parse_Numbers("torch", none));
    int w = 0, h = 0, x = 0, y = 0;
    EXPECT_TRUE(Parse_Size("64 x 32", w, h));
    EXPECT_EQ(w * 100 + h, 6432);
    EXPECT_FALSE(Parse_Size("single", w, h));
    EXPECT_TRUE(Parse_Point("(9, 30)", x, y));
    EXPECT_EQ(x * 100 + y, 930);
}

TEST(ContentCatalogue, ReadsTablesBySection) {
    std::string path = Temp("cat.md");
    {
        std::ofstream f(path);
        f << "# Title\n\n## Floors (iso_base.png)\n\ntext\n\n| Base | Rule |\n|---|---|\n| 1-4 | soft |\n"
          << "| `109` | lava |\n\n## Sounds\n\n| Sound | Used |\n|---|---|\n| heart | ticks | extra |\n";
    }
    std::vector<Md_Section> s;
    std::string error;
    ASSERT_TRUE(Read_Markdown_Tables(path, s, error)) << error;
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[1].Title, "Floors (iso_base.png)");
    ASSERT_EQ(s[1].Tables.size(), 1u);
    EXPECT_EQ(s[1].Tables[0].Rows.size(), 2u);
    EXPECT_EQ(s[1].Tables[0].Rows[1][0], "109"); // backticks dropped
    EXPECT_EQ(s[2].Tables[0].Column("sound"), 0);
    EXPECT_EQ(s[2].Tables[0].Rows[0].size(), 2u); // rows keep the header's width
}

TEST(ContentAudio, WavHeaderAndLoopSeam) {
    Sound s;
    s.Rate = 22050;
    for (int i = 0; i < 22050; ++i) s.S.push_back(0.5f * std::sin(i * 0.05f));
    Make_Loop(s, 0.1f);
    // The loop's end flows into its start: the last sample is close to the first.
    EXPECT_LT(std::fabs(s.S.back() - s.S.front()), 0.05f);
    std::string error, path = Temp("t.wav");
    ASSERT_TRUE(Save_Wav(path, s, error)) << error;
    std::ifstream f(path, std::ios::binary);
    std::string head(44, '\0');
    f.read(head.data(), 44);
    EXPECT_EQ(head.substr(0, 4), "RIFF");
    EXPECT_EQ(head.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(head.substr(36, 4), "data");
    uint32_t bytes =
        uint8_t(head[40]) | uint8_t(head[41]) << 8 | uint8_t(head[42]) << 16 | uint32_t(uint8_t(head[43])) << 24;
    EXPECT_EQ(bytes, s.S.size() * 2);
}
