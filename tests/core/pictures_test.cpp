// Pictures are decoded once: the cache, the shared pixels and the atlas.

#include "core/pictures.hpp"
#include "core/state.hpp"
#include "platform/canvas.hpp"
#include "platform/image.hpp"
#include "platform/pixmap.hpp"
#include "support/headless.hpp"

#include <gtest/gtest.h>

namespace {

struct TPictures : THeadless<TCore_State> {
    TPictures() {
        // Gfx_Path ends in a slash because the helpers and tests join it to file names by plain
        // concatenation, as Write does below.
        std::filesystem::create_directories(Path("gfx"));
        G.Gfx_Path = Path("gfx/");
    }
    // A w x h picture whose pixels depend on seed.
    void Write(const std::string& file, int w, int h, int seed) {
        platform::Pixmap p(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p.Set(x, y, 0xFF000000u | uint32_t((x * 7 + y * 13 + seed) * 2654435761u >> 8));
        std::vector<uint8_t> png;
        // ASSERT_TRUE inside this void helper leaves only Write, not the calling test.
        ASSERT_TRUE(platform::Png_Encode(p, png));
        ASSERT_TRUE(platform::Files::Write_File(G.Gfx_Path + file, png));
    }
};

} // namespace

TEST(Pictures, SecondLoadDecodesNothingAndGivesTheSamePixels) {
    TPictures t;
    t.Write("sheet.png", 128, 64, 1);
    // With 32 x 32 cells the 128 x 64 sheet is cut into 4 x 2 = 8 cells, the count checked below.
    auto first = Load_Gfx(t.G, "sheet.png", 32, 32);
    ASSERT_TRUE(first);
    const std::vector<uint8_t> pixels = first->Pixels().Pixels;
    // Changing the file proves the second load does not read it.
    t.Write("sheet.png", 128, 64, 2);
    // Different cell arguments still reach the cached decode: the pixels match the seed-1 picture,
    // not the rewritten seed-2 file.
    auto second = Load_Gfx(t.G, "sheet.png", 64, 64, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Pixels().Pixels, pixels);
    EXPECT_TRUE(second->Same_Pixels(*first));
    // Hits is 1 because only this second call found an entry.
    EXPECT_EQ(t.G.Picture_Cache.Hits, 1u);
    // Each image has its own cells and handle.
    EXPECT_EQ(first->Cells(), 8);
    EXPECT_EQ(second->Cells(), 1);
    // The handle belongs to the image object, not to the shared pixels, so the second image keeps
    // its own zero handle.
    first->Set_Handle(5, 6);
    EXPECT_EQ(second->Handle_X, 0.0f);
    EXPECT_NE(first->Id(), second->Id());
}

TEST(Pictures, MissingAndDamagedPicturesAreNotKept) {
    TPictures t;
    EXPECT_FALSE(Load_Gfx(t.G, "absent.png"));
    ASSERT_TRUE(platform::Files::Write_File(t.G.Gfx_Path + "bad.png", {1, 2, 3}));
    EXPECT_FALSE(Load_Gfx(t.G, "bad.png"));
    // Neither failure leaves an entry, so Count stays at zero.
    EXPECT_EQ(t.G.Picture_Cache.Count(), 0u);
    t.Write("bad.png", 4, 4, 3); // mended: read again
    // Because nothing was kept for the damaged file, the repaired file is read from disk and
    // loads.
    EXPECT_TRUE(Load_Gfx(t.G, "bad.png"));
}

TEST(Pictures, PreloadDecodesAheadInTheOrderAsked) {
    TPictures t;
    std::vector<std::string> wanted;
    for (int i = 0; i < 6; ++i) {
        t.Write("p" + std::to_string(i) + ".png", 40 + i, 30, i);
        // Preload_Pictures takes full paths, while Load_Gfx below takes names relative to
        // Gfx_Path.
        wanted.push_back(t.G.Gfx_Path + "p" + std::to_string(i) + ".png");
    }
    wanted.push_back(t.G.Gfx_Path + "absent.png");
    wanted.push_back(wanted.front()); // asked twice, decoded once
    Preload_Pictures(t.G, wanted);
    // The absent file adds nothing and the repeated first path adds no second entry, leaving six.
    EXPECT_EQ(t.G.Picture_Cache.Count(), 6u);
    for (int i = 0; i < 6; ++i) {
        auto image = Load_Gfx(t.G, "p" + std::to_string(i) + ".png");
        ASSERT_TRUE(image);
        EXPECT_EQ(image->Width(), 40 + i);
        platform::Pixmap direct;
        // The file bytes are decoded here without the cache, so the comparison checks the
        // preloaded pixels against a fresh decode.
        auto bytes = t.Files.Read(wanted[size_t(i)]);
        ASSERT_TRUE(bytes && platform::Png_Decode(bytes->data(), bytes->size(), direct));
        EXPECT_EQ(image->Pixels().Pixels, direct.Pixels) << i;
    }
    // Every one of the six loads is served from what Preload_Pictures kept.
    EXPECT_EQ(t.G.Picture_Cache.Hits, 6u);
}

TEST(Pictures, CacheKeepsTheNewestWithinItsBudget) {
    // The budget holds exactly three 100 x 100 pictures at 4 bytes a pixel: 3 * 40000 = 120000
    // bytes.
    TPicture_Cache cache(3 * 100 * 100 * 4);
    std::vector<std::shared_ptr<platform::Image>> made;
    for (int i = 0; i < 5; ++i) {
        made.push_back(platform::Image::Create(platform::Pixmap(100, 100)));
        cache.Keep("p" + std::to_string(i), made.back());
    }
    EXPECT_EQ(cache.Count(), 3u);
    EXPECT_EQ(cache.Bytes(), size_t(3 * 100 * 100 * 4));
    EXPECT_FALSE(cache.Find("p0"));
    EXPECT_FALSE(cache.Find("p1"));
    // Find makes p2 the newest, so when p5 arrives, p3 is the oldest and is the one dropped.
    EXPECT_EQ(cache.Find("p2"), made[2]); // now the newest
    cache.Keep("p5", platform::Image::Create(platform::Pixmap(100, 100)));
    EXPECT_TRUE(cache.Has("p2"));
    EXPECT_FALSE(cache.Has("p3"));
}

// A screen opened again draws pictures already in the atlas: no new page.
TEST(Pictures, ReopenedScreenAddsNothingToTheAtlas) {
    TPictures t;
    t.Write("screen.png", 1000, 700, 4);
    for (int i = 0; i < 6; ++i) t.Write("part" + std::to_string(i) + ".png", 900, 600, 5 + i);
    auto open_screen = [&] {
        auto screen = Load_Gfx(t.G, "screen.png");
        t.G.Canvas.Draw_Image(*screen, 0, 0);
        for (int i = 0; i < 6; ++i) t.G.Canvas.Draw_Image(*Load_Gfx(t.G, "part" + std::to_string(i) + ".png"), 0, 0);
        t.G.Canvas.Present(false);
    };
    open_screen();
    // The headless canvas has to be a Recording_Canvas for its atlas pages and vertices to be
    // inspected.
    auto* canvas = dynamic_cast<platform::Recording_Canvas*>(&t.G.Canvas);
    ASSERT_TRUE(canvas);
    const auto placed = canvas->Last_Vertices();
    for (int k = 0; k < 20; ++k) open_screen();
    // After twenty more openings a single page is still enough, so the reopened screens added no
    // pictures to the atlas.
    EXPECT_EQ(canvas->Atlas_Pages(), 1);
    // Drawn from the same places in the atlas as the first time.
    ASSERT_EQ(canvas->Last_Vertices().size(), placed.size());
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(canvas->Last_Vertices()[i].U, placed[i].U);
        EXPECT_EQ(canvas->Last_Vertices()[i].V, placed[i].V);
    }
}
