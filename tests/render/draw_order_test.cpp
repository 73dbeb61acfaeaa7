// The draw order of small scenes through the recording canvas: the floor
// first, then the map back to front row by row, with walkers sorted by where
// they go, and the frame over it all.

#include "map_view_fixture.hpp"

#include <functional>
#include <map>

namespace {

using Draws = std::vector<platform::Draw_Record>;

// Registers the blast ring's sheet so that Sprites can name its draws "ring".
struct TOrder_Game : TMap_View_Game {
    TOrder_Game() { Sheet("blast_ring.png", 192, 96, 1); }
    // The map's sprites in drawing order, as "sheet:cell"; floors, the frame
    // and the panels are left out.
    std::vector<std::string> Sprites(const Draws& draws) {
        // Draws are matched by image id only, so any image not keyed here, such as the floor, the
        // frame or the panels, drops out of the result; the tree and the player's body are keyed
        // by the ids of the images the game already holds.
        std::map<uint64_t, std::string> names = {
            {Id("iso_obj.png"), "obj"},
            {Id("iso_walls.png"), "wall"},
            {Id("iso_objdecals.png"), "objdecal"},
            {Id("blast_ring.png"), "ring"},
            {G.Map_Display.Tree_Image->Id(), "tree"},
            {G.View.Player_Look.Body->Id(), "player"},
            {Id("iso_basedecals.png"), "marker"},
        };
        // Creature images are looked up from index 1 and empty entries are skipped; each gets
        // "creature" plus its index as its label, so image 27 shows up as "creature27".
        for (size_t k = 1; k < G.Creature_Images.size(); ++k)
            if (G.Creature_Images[k]) names[G.Creature_Images[k]->Id()] = "creature" + std::to_string(k);
        std::vector<std::string> out;
        for (const auto& d : draws) {
            auto it = names.find(d.Image_Id);
            // Each kept draw becomes "label:cell"; for example, a draw of cell 4 from iso_obj.png
            // becomes "obj:4".
            if (it != names.end()) out.push_back(it->second + ":" + std::to_string(d.Cell));
        }
        return out;
    }
    // Writes object number obj into the tile at (col, row); flag is a bit number for Set_Flag, and
    // the default -1 leaves the flags untouched.
    void Obj(int col, int row, int obj, int flag = -1) {
        TTile& t = G.Map_Tiles[size_t(Tile_Index(col, row))];
        t.Obj = obj;
        if (flag >= 0) t.Set_Flag(flag);
    }
};

// One scene: Name is streamed into the failure message, Build edits a fresh game, and Want lists
// the labels Sprites should return, in drawing order.
struct TScene {
    const char* Name;
    std::function<void(TOrder_Game&)> Build;
    std::vector<std::string> Want;
};

const TScene Scenes[] = {
    {"back to front, row by row",
     [](TOrder_Game& g) {
         // Objects sit on rows 95, 96 and 97, a creature on row 99, the player on row 100 and an
         // object decal on row 101, and the expected labels come out in exactly that row order.
         g.Obj(49, 95, 5);
         g.Obj(49, 96, 300);
         g.Obj(47, 97, 253);
         g.Creature(27, Tile_Index(49, 99));
         g.G.Map_Tiles[size_t(Tile_Index(48, 101))].Obj_Decal = 2;
     },
     // The player's ground marker comes before the object pass.
     {"marker:22", "obj:4", "wall:44", "obj:252", "tree:0", "marker:6", "creature27:51", "player:92", "objdecal:1"}},
    {"a creature walking south is drawn at the tile it walks to",
     [](TOrder_Game& g) {
         // The creature stands at (46, 94) but walks to (46, 96), so it sorts after the object at
         // (47, 95); the next scene has the same tiles and no walk, and expects the opposite
         // order.
         auto e = g.Creature(27, Tile_Index(46, 94));
         e->Action = ACTION_WALK, e->Travel_Dir = DIR_S, e->ToX = 46, e->ToY = 96;
         e->Ent_Slide_Y = 10;
         g.Obj(47, 95, 5);
     },
     {"marker:22", "obj:4", "marker:6", "creature27:51", "player:92"}},
    {"a creature standing still is drawn at its own tile",
     [](TOrder_Game& g) {
         // Standing still, the creature's row 94 comes before the object's row 95, so creature27
         // precedes obj:4.
         g.Creature(27, Tile_Index(46, 94));
         g.Obj(47, 95, 5);
     },
     {"marker:22", "marker:6", "creature27:51", "obj:4", "player:92"}},
    {"the player stepping south is drawn after the row he walks into",
     [](TOrder_Game& g) {
         // The player walks from (50, 100) to (50, 102), and the object at (51, 101) is expected
         // before him; with no walk, in the scene that follows, it comes after him.
         TEntity& P = *g.G.Player;
         P.Action = ACTION_WALK, P.Travel_Dir = DIR_S, P.ToX = 50, P.ToY = 102;
         g.Obj(51, 101, 5);
     },
     {"marker:22", "obj:4", "player:92"}},
    {"the player standing still", [](TOrder_Game& g) { g.Obj(51, 101, 5); }, {"marker:22", "player:92", "obj:4"}},
    {"the player stepping east is drawn at his own cell, before the one he walks into",
     [](TOrder_Game& g) {
         TEntity& P = *g.G.Player;
         P.Action = ACTION_WALK, P.Travel_Dir = DIR_E, P.ToX = 51, P.ToY = 100;
         // A horizontal glide alone does not move him: Player_Draw_Cell takes only direction and
         // Scroll_Y, and DIR_E with Scroll_Y 0 gives his own cell (8, 18), so the object on the
         // tile he walks into follows him.
         g.G.Map_Display.Scroll_X = -20;
         g.Obj(51, 100, 5);
     },
     {"marker:22", "player:92", "obj:4"}},
    {"the player stepping south-east is drawn at his own cell, before the row below",
     [](TOrder_Game& g) {
         TEntity& P = *g.G.Player;
         P.Action = ACTION_WALK, P.Travel_Dir = DIR_SE, P.ToX = 50, P.ToY = 101;
         // The case table below also gives DIR_SE his own cell at Scroll_Y -6 and -14, so at -4
         // the object at (50, 101) still comes after him.
         g.G.Map_Display.Scroll_X = -8, g.G.Map_Display.Scroll_Y = -4;
         g.Obj(50, 101, 5);
     },
     {"marker:22", "player:92", "obj:4"}},
    {"at the middle of a step south the player is drawn at his own cell",
     [](TOrder_Game& g) {
         TEntity& P = *g.G.Player;
         P.Action = ACTION_WALK, P.Travel_Dir = DIR_S, P.ToX = 50, P.ToY = 102;
         // Exactly -16 is the one south glide that keeps cell (8, 18); -14 and -18 both give (8,
         // 20), the row he walks into.
         g.G.Map_Display.Scroll_Y = -16;
         g.Obj(51, 101, 5);
     },
     {"marker:22", "player:92", "obj:4"}},
    {"a moment of a step north-east draws the player one cell to the left",
     [](TOrder_Game& g) {
         TEntity& P = *g.G.Player;
         P.Action = ACTION_WALK, P.Travel_Dir = DIR_NE, P.ToX = 50, P.ToY = 99;
         // DIR_NE with Scroll_Y 6 gives cell (7, 18), one column left, while 2 and 8 give (8, 18);
         // so the object at (49, 100) comes before him and the wall on his own tile after him.
         g.G.Map_Display.Scroll_X = -12, g.G.Map_Display.Scroll_Y = 6;
         g.Obj(49, 100, 5);
         g.Obj(50, 100, 300); // his own tile, drawn after him in that moment
     },
     {"marker:22", "obj:4", "player:92", "wall:44"}},
    {"an object switched off by flag 2 hides only its own picture",
     [](TOrder_Game& g) {
         // TILE_SWITCH on the object's tile removes only obj:4; the creature standing on that same
         // tile and its marker are still drawn.
         g.Obj(46, 94, 5, TILE_SWITCH);
         g.Creature(27, Tile_Index(46, 94));
     },
     {"marker:22", "marker:6", "creature27:51", "player:92"}},
    {"a blast ring grows on bare floor",
     [](TOrder_Game& g) { g.G.Map_Tiles[size_t(Tile_Index(46, 94))].Set_Flag(TILE_BLAST_RING); },
     {"marker:22", "ring:0", "player:92"}},
};

// Each scene gets a fresh TOrder_Game, so nothing set by one scene reaches the next.
TEST(Draw_Order, Scenes) {
    for (const TScene& s : Scenes) {
        TOrder_Game g;
        s.Build(g);
        EXPECT_EQ(g.Sprites(g.Draw()), s.Want) << s.Name;
    }
}

// The cell the player is drawn at during a step, by direction and by the
// view's vertical glide.
TEST(Draw_Order, The_Players_Cell_During_A_Step) {
    // C and R are the expected view cell. Most cases stay at (8, 18); south glides other than
    // exactly -16 give row 20, and DIR_NE and DIR_NW at Scroll_Y 6 give column 7.
    struct TCase {
        int Dir, Scroll_Y, C, R;
    } cases[] = {
        {0, 0, 8, 18},       {DIR_N, -2, 8, 18},  {DIR_N, 16, 8, 18},  {DIR_NE, 2, 8, 18},   {DIR_NE, 6, 7, 18},
        {DIR_NE, 8, 8, 18},  {DIR_E, 0, 8, 18},   {DIR_SE, -6, 8, 18}, {DIR_SE, -14, 8, 18}, {DIR_S, -2, 8, 20},
        {DIR_S, -14, 8, 20}, {DIR_S, -16, 8, 18}, {DIR_S, -18, 8, 20}, {DIR_S, -30, 8, 20},  {DIR_SW, -6, 8, 18},
        {DIR_W, 0, 8, 18},   {DIR_NW, 6, 7, 18},  {DIR_NW, 4, 8, 18},  {DIR_NW, -6, 8, 18},  {DIR_E, 6, 8, 18},
    };
    for (const TCase& c : cases) {
        // Player_Draw_Cell is called without any game, so the cell follows from these two numbers
        // alone.
        const render::TView_Cell cell = render::Player_Draw_Cell(c.Dir, c.Scroll_Y);
        EXPECT_EQ(cell.C, c.C) << "direction " << c.Dir << ", Scroll_Y " << c.Scroll_Y;
        EXPECT_EQ(cell.R, c.R) << "direction " << c.Dir << ", Scroll_Y " << c.Scroll_Y;
    }
}

TEST(Draw_Order, Floor_Then_Map_Then_Frame) {
    TOrder_Game g;
    g.Obj(49, 95, 5);
    const Draws& draws = g.Draw();
    // -1 marks "not seen": last_floor keeps the last floor draw, first_object the first object
    // draw, and frame the last gui.png draw.
    int last_floor = -1, first_object = -1, frame = -1;
    for (size_t i = 0; i < draws.size(); ++i) {
        if (draws[i].Image_Id == g.Id("iso_base.png")) last_floor = int(i);
        if (draws[i].Image_Id == g.Id("iso_obj.png") && first_object < 0) first_object = int(i);
        if (draws[i].Image_Id == g.Id("gui.png")) frame = int(i);
    }
    // ASSERT stops here if no floor was drawn at all; first_object relies on the object placed at
    // (49, 95) being drawn.
    ASSERT_GE(last_floor, 0);
    EXPECT_LT(last_floor, first_object);
    EXPECT_GT(frame, first_object);
    // The player stands at his place on the screen.
    for (const auto& d : draws)
        if (d.Image_Id == g.G.View.Player_Look.Body->Id()) {
            // With no step and no glide, the body is expected at exactly (321, 287), compared as
            // floats.
            EXPECT_EQ(d.X, 321.0f);
            EXPECT_EQ(d.Y, 287.0f);
        }
}

TEST(Draw_Order, Blast_Ring_Ends) {
    TOrder_Game g;
    TTile& t = g.G.Map_Tiles[size_t(Tile_Index(46, 94))];
    t.Set_Flag(TILE_BLAST_RING);
    int frames = 0;
    // The cap of 100 frames turns a ring that never clears into a failure instead of an endless
    // loop.
    while (t.Has_Flag(TILE_BLAST_RING) && frames < 100) {
        g.Draw();
        ++frames;
    }
    // 33 frames reach 0.99, so the 34th, at 1.02, is the first to pass 1.
    EXPECT_EQ(frames, 34); // 0.03 a frame until it passes 1
    EXPECT_FALSE(t.Has_Flag(TILE_BLAST_RING));
}

// Tiles outside the grid are neither drawn nor shaded, whatever the view.
TEST(Draw_Order, At_The_Corner_Of_The_Map) {
    TOrder_Game g;
    // At tile (0, 0) the view reaches past the top and left edges of the grid.
    g.Place_Player(0, 0);
    const Draws& draws = g.Draw();
    for (const auto& d : draws)
        if (d.Image_Id == g.Id("iso_base.png")) {
            // No floor tile may be drawn above row 0's screen y, with half a pixel of slack on the
            // float position.
            EXPECT_GE(d.Y, float(g.Screen_Y(0)) - 0.5f);
        }
    // The corner tile's shader ends as the plain map colour.
    EXPECT_EQ(g.G.Map_Tiles[0].BaseShader, g.G.Game_System.Map_Coloration);
}

} // namespace

namespace {

// The floor's tint: its light, only its red with a found trap, and in
// developer mode the tile's barrier and state bits.
TEST(Floor, Tints_And_Grid) {
    // Flag_Bit -1 sets no flag, and R, G and B are the expected tint of the tile's floor draw. The
    // cases show barrier colours only in developer mode, a reserved tile's colour winning over a
    // wall's, and a found trap keeping only the red of the light.
    struct TCase {
        const char* Name;
        int Barrier, Flag_Bit, Dev_Mode;
        int R, G, B;
    } cases[] = {
        {"lit", 0, -1, 0, 0x12, 0x34, 0x56},
        {"a found trap shows its red only", 0, TILE_TRAP_FOUND, 0, 0x12, 0, 0},
        {"developer: a wall", 1, -1, 1, 255, 60, 60},
        {"developer: a low wall", 2, -1, 1, 60, 255, 60},
        {"developer: a reserved tile over the barrier", 1, TILE_DESTINATION, 1, 100, 100, 255},
        {"developer: a projectile", 0, 9, 1, 255, 255, 0},
        {"developer off: no barrier colour", 1, -1, 0, 0x12, 0x34, 0x56},
    };
    for (const TCase& c : cases) {
        TOrder_Game g;
        // 0x123456 splits into red 0x12, green 0x34 and blue 0x56, the tint the "lit" case
        // expects.
        g.G.Game_System.Map_Coloration = 0x123456;
        g.G.Game_System.DevMode = c.Dev_Mode;
        const int t = Tile_Index(46, 94);
        g.G.Map_Tiles[size_t(t)].Barrier = c.Barrier;
        if (c.Flag_Bit >= 0) g.G.Map_Tiles[size_t(t)].Set_Flag(c.Flag_Bit);
        bool found = false;
        for (const auto& d : g.Draw())
            if (d.Image_Id == g.Id("iso_base.png") && d.X == float(g.Screen_X(t)) && d.Y == float(g.Screen_Y(t))) {
                found = true;
                EXPECT_EQ(d.State.Red, c.R) << c.Name;
                EXPECT_EQ(d.State.Green, c.G) << c.Name;
                EXPECT_EQ(d.State.Blue, c.B) << c.Name;
            }
        EXPECT_TRUE(found) << c.Name;
    }
    // The grid: with the option, or while Tab is held.
    TOrder_Game g;
    // Counts the grid.png draws in one fresh frame.
    auto grids = [&] {
        int n = 0;
        for (const auto& d : g.Draw()) n += d.Image_Id == g.Id("grid.png");
        return n;
    };
    EXPECT_EQ(grids(), 0);
    g.G.Game_System.CntlKey = 9;
    // More than 500 grid draws means the grid covers the visible floor, not just a few tiles.
    EXPECT_GT(grids(), 500);
    // CntlKey goes back to 0 first, so the next count shows that the option alone turns the grid
    // on.
    g.G.Game_System.CntlKey = 0;
    g.G.Game_System.GameOption[7] = 1;
    EXPECT_GT(grids(), 500);
}

// Lava glows in its own slowly cycling blue-white, whatever the light; the two
// row parities are out of step.
TEST(Floor, Lava_Cycles_Blue_White) {
    TOrder_Game g;
    g.G.Game_System.Map_Coloration = 0x402010;
    const int even = Tile_Index(46, 94), odd = Tile_Index(46, 95);
    // Both tiles get base 109, one on an even row and one on an odd row, so the two parities can
    // be compared in each sample.
    g.G.Map_Tiles[size_t(even)].Base = 109;
    g.G.Map_Tiles[size_t(odd)].Base = 109;
    int lowest_r = 255, lowest_g = 255, same = 0, frames = 0;
    // 80 samples, 5 clock frames apart, cover 400 frames.
    for (int frame = 0; frame < 400; frame += 5) {
        int red[2] = {-1, -1}, green[2] = {-1, -1};
        for (const auto& d : g.Draw()) {
            for (int parity = 0; parity < 2; ++parity) {
                const int t = parity ? odd : even;
                if (d.Image_Id != g.Id("iso_base.png") || d.X != float(g.Screen_X(t)) || d.Y != float(g.Screen_Y(t)))
                    continue;
                // Blue stays at 255, and red and green at 155 or more, even though the map light
                // is a dark 0x402010.
                EXPECT_EQ(d.State.Blue, 255) << "frame " << frame;
                EXPECT_GE(d.State.Red, 155);
                EXPECT_GE(d.State.Green, 155);
                red[parity] = d.State.Red, green[parity] = d.State.Green;
                lowest_r = std::min(lowest_r, d.State.Red), lowest_g = std::min(lowest_g, d.State.Green);
            }
        }
        // Both tiles must be drawn in every sample, or the parity comparison means nothing.
        ASSERT_GE(red[0], 0);
        ASSERT_GE(red[1], 0);
        // Counts the samples where both rows show the same colour; fewer than a quarter of them
        // shows the rows are out of step.
        same += red[0] == red[1] && green[0] == green[1];
        ++frames;
        // Advances g.Clock by five presented frames between samples.
        for (int k = 0; k < 5; ++k) g.Clock.Frame_Presented();
    }
    // A minimum under 165 for each of red and green shows that each channel sinks close to its
    // floor of 155 at some point.
    EXPECT_LT(lowest_r, 165) << "red and green sink in turn: the glow turns blue";
    EXPECT_LT(lowest_g, 165);
    EXPECT_LT(same, frames / 4);
}

} // namespace
