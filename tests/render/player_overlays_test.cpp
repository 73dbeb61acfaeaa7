// The worn-equipment sheets: which sheet each kind loads, with its cell size
// and handle; sheets are loaded again only when their kind changes; the
// weapon's frames per direction; and the cell each sheet is drawn at.

#include "item_fixture.hpp"
#include "render/player_overlays.hpp"

#include <filesystem>
#include <fstream>
#include <map>

namespace {

// The order of these 24 files sets the fill colour each one gets.
const char* const Overlay_Files[] = {
    "ol_ponytail.png",   "ol_helm.png",  "ol_wizhat.png",      "ol_boots.png",       "ol_clegs.png",  "ol_ljerk.png",
    "ol_lhauberk.png",   "ol_cjerk.png", "ol_scale_torso.png", "ol_plate_torso.png", "ol_bow.png",    "ol_dagger.png",
    "ol_shortsword.png", "ol_sword.png", "ol_bludge.png",      "ol_mace.png",        "ol_staff.png",  "ol_spear.png",
    "ol_cleave.png",     "ol_torch.png", "ol_lantern.png",     "ol_lantern_off.png", "ol_shield.png", "ol_shield2.png"};

// Each sheet a picture of its own colour, so the test tells which file was loaded.
struct TOverlay_Game : TItem_Game {
    // Maps each fill colour back to its file, so File_Of can tell which file an overlay came from.
    std::map<uint32_t, std::string> By_Colour;
    TOverlay_Game() {
        std::filesystem::create_directories(Folder / "gfx");
        G.Gfx_Path = (Folder / "gfx").string() + "/";
        // Colours start at 0xFF000010 and step 0x10 per file, so the 24 differ, up to 0xFF000180.
        uint32_t colour = 0xFF000010;
        for (const char* file : Overlay_Files) {
            platform::Pixmap p(96, 96); // one cell of the largest size
            p.Fill(colour);
            std::vector<uint8_t> png;
            EXPECT_TRUE(platform::Png_Encode(p, png));
            std::ofstream(Folder / "gfx" / file, std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
            By_Colour[colour] = file;
            colour += 0x10;
        }
        // The cloak sheet is registered directly, with 216 cells of 64x64 and handle (0, 32). It
        // is told apart by pointer, not colour.
        Sheet("ol_cloak.png", 64, 64, 216)->Set_Handle(0, 32);
    }
    // Returns "" for an empty slot and the cloak's name for the registered cloak sheet. Otherwise
    // it returns the file whose colour is at pixel (0, 0), or "?" for a colour no file used.
    std::string File_Of(TOverlay_Slot slot) const {
        const auto& image = G.View.Player_Look.Overlay[slot];
        if (!image) return "";
        if (image == G.Images.at("ol_cloak.png")) return "ol_cloak.png";
        auto it = By_Colour.find(image->Pixels().Get(0, 0));
        return it == By_Colour.end() ? "?" : it->second;
    }
    // Inventory slot k by reference, so tests equip or clear it in place.
    TItem& Slot(int k) { return G.Player_Inventory.Item[size_t(k)]; }
};

TEST(Player_Overlays, Sheets_By_What_The_Hero_Wears) {
    struct TCase {
        const char* What;
        int Slot;
        TItem Item;
        int Sex, Light;
        TOverlay_Slot Overlay;
        const char* File;
        int Cell_W, Cell_H;
        float Handle_X, Handle_Y;
        int Weapon_Frames;
    };
    // Builds an item from category, name and icon, then sets its skill requirement, base armour
    // and current condition. Arguments left out stay 0.
    auto item = [](int category, const char* name, int icon = 0, int skill = 0, int ar = 0, int cond = 0) {
        TItem i = TItem_Game::Item(category, name, icon);
        i.Skill_Req = skill, i.Base_AR = ar, i.CondCurrent = cond;
        return i;
    };
    // Slot 0 rows equip nothing and rest on sex or light alone. Sex 2 without a helm gives the
    // ponytail, and light bit 1 gives the torch. The lantern at condition 0 gives the unlit sheet.
    // Only the battle axe has 96x96 cells with handle (16, 64), and only the bow has 27 weapon
    // frames.
    const TCase cases[] = {
        {"bare-headed heroine", 0, {}, 2, 0, OVERLAY_HEAD, "ol_ponytail.png", 64, 32, 0, 32, 20},
        {"iron helm", SLOT_HELM, item(IC_HELM, "Iron Helm", 3, 0, 3), 1, 0, OVERLAY_HEAD, "ol_helm.png", 64, 32, 0, 32,
         20},
        {"magus hood", SLOT_HELM, item(IC_HELM, "Magus Hood", 6), 2, 0, OVERLAY_HEAD, "ol_wizhat.png", 64, 48, 0, 64,
         20},
        {"plate boots", SLOT_BOOTS, item(IC_BOOTS, "Plate Boots", 74, 5), 1, 0, OVERLAY_BOOTS, "ol_boots.png", 64, 64,
         0, 32, 20},
        {"chain legs", SLOT_LEGS, item(IC_LEGS, "Chain Leggings", 62), 1, 0, OVERLAY_LEGS, "ol_clegs.png", 64, 64, 0,
         32, 20},
        {"leather jerkin", SLOT_TORSO, item(IC_TORSO, "Jerkin", 31), 1, 0, OVERLAY_TORSO, "ol_ljerk.png", 64, 64, 0, 32,
         20},
        {"scale", SLOT_TORSO, item(IC_TORSO, "Scale", 35), 1, 0, OVERLAY_TORSO, "ol_scale_torso.png", 64, 32, 0, 32,
         20},
        {"plate", SLOT_TORSO, item(IC_TORSO, "Plate", 38), 1, 0, OVERLAY_TORSO, "ol_plate_torso.png", 64, 32, 0, 32,
         20},
        {"long bow", SLOT_WEAPON, item(IC_WEAPON, "Long Bow", 51, 22), 1, 0, OVERLAY_WEAPON, "ol_bow.png", 64, 64, 0,
         32, 27},
        {"battle axe", SLOT_WEAPON, item(IC_WEAPON, "Battle Axe", 22, 23), 1, 0, OVERLAY_WEAPON, "ol_cleave.png", 96,
         96, 16, 64, 20},
        {"short sword", SLOT_WEAPON, item(IC_WEAPON, "Short Sword", 10, 25), 1, 0, OVERLAY_WEAPON, "ol_shortsword.png",
         64, 64, 0, 32, 20},
        {"wand", SLOT_WEAPON, item(IC_WAND, "Wand", 21), 1, 0, OVERLAY_WEAPON, "ol_dagger.png", 64, 64, 0, 32, 20},
        {"lit torch", 0, {}, 1, 1 << 1, OVERLAY_OFF_HAND, "ol_torch.png", 64, 64, 0, 32, 20},
        {"lantern out", SLOT_SHIELD, item(IC_TORCH, "Lantern", 52, 0, 0, 0), 1, 0, OVERLAY_OFF_HAND,
         "ol_lantern_off.png", 64, 64, 0, 32, 20},
        {"iron shield", SLOT_SHIELD, item(IC_SHIELD, "Iron Shield", 43), 1, 0, OVERLAY_OFF_HAND, "ol_shield2.png", 64,
         64, 0, 32, 20},
        {"cloak", SLOT_CLOAK, item(IC_CLOAK, "Cloak", 10), 1, 0, OVERLAY_CLOAK, "ol_cloak.png", 64, 64, 0, 32, 20},
    };
    // One game serves every case, so each update must also replace what the previous case loaded.
    TOverlay_Game g;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Nothing worn first, then the case's item.
        for (int k = EQUIP_FIRST; k <= EQUIP_LAST; ++k) g.Slot(k) = TItem{};
        g.G.Player->Sex = 1, g.G.Player->Light = 0;
        Update_Player_Overlays(g.G);
        if (c.Slot) g.Slot(c.Slot) = c.Item;
        g.G.Player->Sex = c.Sex;
        g.G.Player->Light = c.Light;
        Update_Player_Overlays(g.G);
        EXPECT_EQ(g.File_Of(c.Overlay), c.File);
        const auto& image = g.G.View.Player_Look.Overlay[c.Overlay];
        ASSERT_TRUE(image);
        EXPECT_EQ(image->Width(), c.Cell_W);
        EXPECT_EQ(image->Height(), c.Cell_H);
        EXPECT_EQ(image->Handle_X, c.Handle_X);
        EXPECT_EQ(image->Handle_Y, c.Handle_Y);
        EXPECT_EQ(g.G.View.Player_Look.Weapon_Frames_Per_Direction, c.Weapon_Frames);
        // Every other overlay slot must stay empty, so each row fills exactly one overlay.
        for (int k = 0; k < OVERLAY_COUNT; ++k)
            if (k != c.Overlay) {
                EXPECT_EQ(g.File_Of(TOverlay_Slot(k)), "") << "only one overlay worn, not " << k;
            }
    }
}

TEST(Player_Overlays, Loaded_Again_Only_When_The_Kind_Changes) {
    TOverlay_Game g;
    g.Slot(SLOT_WEAPON) = TItem_Game::Item(IC_WEAPON, "Long Sword", 11);
    g.Slot(SLOT_WEAPON).Skill_Req = 25;
    g.Slot(SLOT_TORSO) = TItem_Game::Item(IC_TORSO, "Plate", 37);
    Update_Player_Overlays(g.G);
    auto& look = g.G.View.Player_Look;
    // Holding these pointers lets later updates be checked by comparing image ids.
    const auto sword = look.Overlay[OVERLAY_WEAPON], plate = look.Overlay[OVERLAY_TORSO];
    ASSERT_TRUE(sword && plate);
    EXPECT_EQ(g.File_Of(OVERLAY_WEAPON), "ol_sword.png");

    // A new name of the same sword kind and a different plate icon keep both sheets' ids, so
    // neither was loaded again.
    g.Slot(SLOT_WEAPON).Description = "Broadsword"; // another sword: the same kind
    g.Slot(SLOT_TORSO).Icon = 38;                   // the other plate icon
    Update_Player_Overlays(g.G);
    EXPECT_EQ(look.Overlay[OVERLAY_WEAPON]->Id(), sword->Id()) << "not loaded again";
    EXPECT_EQ(look.Overlay[OVERLAY_TORSO]->Id(), plate->Id());

    // Switching to a bow swaps only the weapon sheet and sets 27 frames per direction. The torso
    // keeps its id.
    g.Slot(SLOT_WEAPON) = TItem_Game::Item(IC_WEAPON, "Great Bow", 52);
    g.Slot(SLOT_WEAPON).Skill_Req = 22;
    Update_Player_Overlays(g.G);
    EXPECT_EQ(g.File_Of(OVERLAY_WEAPON), "ol_bow.png");
    EXPECT_EQ(look.Weapon_Frames_Per_Direction, 27);
    EXPECT_EQ(look.Overlay[OVERLAY_TORSO]->Id(), plate->Id());

    // Emptying both slots drops both sheets and puts the weapon frames back to 20.
    g.Slot(SLOT_WEAPON) = TItem{};
    g.Slot(SLOT_TORSO) = TItem{};
    Update_Player_Overlays(g.G);
    EXPECT_FALSE(look.Overlay[OVERLAY_WEAPON]);
    EXPECT_FALSE(look.Overlay[OVERLAY_TORSO]);
    EXPECT_EQ(look.Weapon_Frames_Per_Direction, 20) << "back to 20 after the bow";
}

TEST(Player_Overlays, Each_Sheet_At_Its_Own_Frames_Per_Direction) {
    TOverlay_Game g;
    g.Slot(SLOT_CLOAK) = TItem_Game::Item(IC_CLOAK, "Cloak", 10);
    g.Slot(SLOT_WEAPON) = TItem_Game::Item(IC_WEAPON, "Long Sword", 11);
    g.Slot(SLOT_WEAPON).Skill_Req = 25;
    g.Slot(SLOT_SHIELD) = TItem_Game::Item(IC_SHIELD, "Round Shield", 40);
    TEntity& P = *g.G.Player;
    // With facing 3 and frame 5, each expected cell is the frame plus two directions of that
    // sheet's frames. That is 5 + 2 * 27 = 59 for the cloak and 5 + 2 * 20 = 45 for the sword and
    // shield.
    P.Facing = 3, P.Frame = 5;
    // The stand-in sheets hold one cell: full sheets take their place.
    auto update = [&] {
        // The swap must follow every update, since an update may load a one-cell sheet again.
        Update_Player_Overlays(g.G);
        for (auto& sheet : g.G.View.Player_Look.Overlay)
            if (sheet) sheet = TItem_Game::Make(64, 64, 216);
    };
    update();
    // Returns the cell of the first draw of the slot's current sheet, or -1 if it is not drawn.
    // The id is read at call time, after the swap.
    auto cell_of = [&](TOverlay_Slot slot) {
        const uint64_t id = g.G.View.Player_Look.Overlay[slot]->Id();
        for (const auto& d : g.Draw())
            if (d.Image_Id == id) return d.Cell;
        return -1;
    };
    // The cloak steps by 27 frames per direction even while the weapon's step is 20.
    EXPECT_EQ(cell_of(OVERLAY_CLOAK), 5 + 2 * 27);
    EXPECT_EQ(cell_of(OVERLAY_WEAPON), 5 + 2 * 20);
    EXPECT_EQ(cell_of(OVERLAY_OFF_HAND), 5 + 2 * 20);
    g.Slot(SLOT_SHIELD) = TItem{};
    g.Slot(SLOT_WEAPON) = TItem_Game::Item(IC_WEAPON, "Long Bow", 51);
    g.Slot(SLOT_WEAPON).Skill_Req = 22;
    update();
    // With the bow, the weapon's step becomes 27: 5 + 2 * 27 = 59.
    EXPECT_EQ(cell_of(OVERLAY_WEAPON), 5 + 2 * 27);
}

TEST(Player_Overlays, Sheet_Table_Has_No_Sheet_For_Unknown_Kinds) {
    for (int slot = 0; slot < OVERLAY_COUNT; ++slot)
        for (int kind : {-1, 0, 10, 1000}) EXPECT_EQ(Overlay_Sheet(TOverlay_Slot(slot), kind).File, nullptr);
    // The head has none for kind 3 either.
    EXPECT_EQ(Overlay_Sheet(OVERLAY_HEAD, 3).File, nullptr);
}

} // namespace
