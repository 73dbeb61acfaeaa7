// What the map view finds under the pointer: the first creature drawn there,
// its reticle, the map object in front (unless one that keeps the hover lies
// behind), the layer it was drawn on, and nothing while the pointer is off the map.

#include "map_view_fixture.hpp"

#include <algorithm>

namespace {

int Count(const std::vector<platform::Draw_Record>& draws, uint64_t id) {
    return int(std::count_if(draws.begin(), draws.end(), [id](const auto& d) { return d.Image_Id == id; }));
}
// Index of the first draw of an image, or -1.
int First(const std::vector<platform::Draw_Record>& draws, uint64_t id) {
    for (size_t i = 0; i < draws.size(); ++i)
        if (draws[i].Image_Id == id) return int(i);
    return -1;
}

// Two creatures whose sprites overlap: the one behind (drawn first) at
// (46, 94), the one in front at (46, 95). The pointer is on both sprites and
// on neither's tile.
struct TTwo_Creatures : TMap_View_Game {
    std::shared_ptr<TEntity> Behind = Creature(27, Tile_Index(46, 94));
    std::shared_ptr<TEntity> Front = Creature(28, Tile_Index(46, 95));
    TTwo_Creatures() {
        Point_At(110, 170);
        EXPECT_NE(G.Pointer.Tile, Behind->Tile);
        EXPECT_NE(G.Pointer.Tile, Front->Tile);
    }
};

TEST(Hover, The_First_Creature_Drawn_Takes_The_Hover_And_The_Reticle) {
    TTwo_Creatures g;
    const auto& draws = g.Draw();
    EXPECT_EQ(g.G.Hover_Entity.lock(), g.Behind);
    const uint64_t reticle = g.Id("reticle.png");
    ASSERT_EQ(Count(draws, reticle), 1);
    const int at = First(draws, reticle);
    // Under the creature: after its ground marker, before its sprite, in red for a hostile one.
    EXPECT_LT(at, First(draws, g.G.Creature_Images[27]->Id()));
    EXPECT_EQ(draws[size_t(at)].State.Red, 255);
    EXPECT_EQ(draws[size_t(at)].State.Green, 90);
    EXPECT_EQ(draws[size_t(at)].X, float(g.Screen_X(g.Behind->Tile)));
    // The highlight after the screen redraws it where it was drawn.
    EXPECT_EQ(g.Behind->Pixel_X, g.Screen_X(g.Behind->Tile) - 8);
    EXPECT_EQ(g.Behind->Pixel_Y, g.Screen_Y(g.Behind->Tile) - 48);
}

TEST(Hover, No_Reticle_With_The_Inventory_Open) {
    TTwo_Creatures g;
    g.G.Pointer.Windows.Backpack.Open = true;
    const auto& draws = g.Draw();
    EXPECT_EQ(Count(draws, g.Id("reticle.png")), 0);
    EXPECT_EQ(g.G.Hover_Entity.lock(), g.Behind);
}

TEST(Hover, A_Friendly_Creature_Gets_A_Blue_Reticle_And_Is_No_Threat) {
    TMap_View_Game g;
    auto friend_ = g.Creature(147, Tile_Index(46, 94), 1);
    g.Point_At(g.Screen_X(friend_->Tile) + 32, g.Screen_Y(friend_->Tile) + 16); // on its tile
    const auto& draws = g.Draw();
    EXPECT_EQ(g.G.Hover_Entity.lock(), friend_);
    const int at = First(draws, g.Id("reticle.png"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(draws[size_t(at)].State.Blue, 255);
    EXPECT_EQ(g.G.Game_System.EntityNearPlayer, 0);
    g.Creature(3, Tile_Index(44, 90));
    g.Draw();
    EXPECT_EQ(g.G.Game_System.EntityNearPlayer, 1) << "a hostile creature on screen";
}

TEST(Hover, Nothing_While_The_Pointer_Is_Off_The_Map) {
    TTwo_Creatures g;
    g.G.Pointer.X = 800, g.G.Pointer.Y = 170;
    g.G.Pointer.Tile = g.Behind->Tile; // left over from when it was on the map
    g.Draw();
    EXPECT_EQ(g.G.Hover_Entity.lock(), nullptr);
    EXPECT_EQ(g.G.Bash_Tile, 0);
}

// Map objects: the one drawn last under the pointer wins, unless an object of
// code 4 or 15 already holds the hover; codes 13, 22 and above 24 never answer.
TEST(Hover, Map_Objects) {
    struct TCase {
        const char* Name;
        int Behind_Code, Front_Code, Front_Obj;
        int Want; // 0 none, 1 behind, 2 front
        int Layer;
    } cases[] = {
        {"the object in front", 1, 2, 5, 2, 1},     {"a wall in front", 1, 2, 300, 2, 2},
        {"code 4 keeps the hover", 4, 2, 5, 1, 1},  {"code 15 keeps the hover", 15, 1, 5, 1, 1},
        {"code 13 never answers", 13, 22, 5, 0, 0}, {"lights never answer", 25, 2, 5, 2, 1},
    };
    for (const TCase& c : cases) {
        TMap_View_Game g;
        const int behind = Tile_Index(46, 94), front = Tile_Index(46, 95);
        g.G.Map_Tiles[size_t(behind)].Obj = 5;
        g.G.Map_Tiles[size_t(behind)].Tile_Code = c.Behind_Code;
        g.G.Map_Tiles[size_t(front)].Obj = c.Front_Obj;
        g.G.Map_Tiles[size_t(front)].Tile_Code = c.Front_Code;
        g.Point_At(g.Screen_X(behind) + 50, g.Screen_Y(behind) - 2);
        g.Draw();
        const int want = c.Want == 0 ? 0 : (c.Want == 1 ? behind : front);
        EXPECT_EQ(g.G.Bash_Tile, want) << c.Name;
        if (want == 0) continue;
        EXPECT_EQ(g.G.Hover_Object_Layer, c.Layer) << c.Name;
        EXPECT_EQ(g.G.Hover_Object_X, g.Screen_X(want)) << c.Name;
        EXPECT_EQ(g.G.Hover_Object_Y, g.Screen_Y(want)) << c.Name;
    }
}

TEST(Hover, A_Floor_Decal_Object_Answers_On_The_Wall_Layer) {
    TMap_View_Game g;
    const int t = Tile_Index(46, 94);
    g.G.Map_Tiles[size_t(t)].Base_Decal = 40;
    g.G.Map_Tiles[size_t(t)].Tile_Code = 3;
    g.Point_At(g.Screen_X(t) + 32, g.Screen_Y(t) + 16);
    g.Draw();
    EXPECT_EQ(g.G.Bash_Tile, t);
    EXPECT_EQ(g.G.Hover_Object_Layer, 2);
}

// A sprite answers only where its picture is opaque.
TEST(Hover, Pixel_Exact_On_The_Sprite) {
    TMap_View_Game g;
    auto e = g.Creature(30, Tile_Index(46, 94));
    platform::Pixmap p = g.G.Creature_Images[30]->Pixels();
    p.Fill(0);
    // Only the pixel (40, 20) of the facing's idle cell (cell 3 x 17) is opaque.
    const int cell = 3 * 17, cx = (cell % 12) * 80 + 40, cy = (cell / 12) * 80 + 20;
    p.Set(cx, cy, 0xFFFFFFFFu);
    g.G.Creature_Images[30] = platform::Image::Create(std::move(p), 80, 80, 136);
    const int x = g.Screen_X(e->Tile) - 8 + 40, y = g.Screen_Y(e->Tile) - 48 + 20;
    g.Point_At(x + 1, y);
    g.Draw();
    EXPECT_EQ(g.G.Hover_Entity.lock(), nullptr);
    g.Point_At(x, y);
    g.Draw();
    EXPECT_EQ(g.G.Hover_Entity.lock(), e);
}

} // namespace
