/*
 * Checks that Overlay_Kinds picks the picture kind for each body part from what the fixture's
 * player wears. Each case puts one item in one slot of a fresh game and reads the field the case
 * names through a member pointer. Weapon kind 1 must also give 27 frames per direction, and every
 * other kind 20. The last checks use no items: a woman's hair and a burning torch.
 */
#include "inventory/inventory_fixture.hpp"
#include "inventory/overlay_kinds.hpp"

TEST(OverlayKinds, FromWhatIsWorn) {
    auto with = [](int category, const char* name, int icon = 0, int skill = 0) {
        TItem item = Make_Item(category, name);
        item.Icon = icon;
        item.Skill_Req = skill;
        return item;
    };
    const struct {
        const char* Name;
        int Slot;
        TItem Item;
        int TOverlay_Kinds::*Field;
        int Kind;
    } cases[] = {
        {"a coif", SLOT_HELM, with(IC_HELM, "Mail Coif"), &TOverlay_Kinds::Head, 2},
        {"a wizard's hat", SLOT_HELM, with(IC_HELM, "Magus Hood"), &TOverlay_Kinds::Head, 4},
        {"plate boots", SLOT_BOOTS, with(IC_BOOTS, "Plate Boots", 74, 5), &TOverlay_Kinds::Boots, 1},
        {"mail leggings", SLOT_LEGS, with(IC_LEGS, "Mail Leggings", 62), &TOverlay_Kinds::Legs, 1},
        {"scale", SLOT_TORSO, with(IC_TORSO, "Scale", 36), &TOverlay_Kinds::Torso, 4},
        {"a short sword by its name", SLOT_WEAPON, with(IC_WEAPON, "Short Sword", 10, 25), &TOverlay_Kinds::Weapon, 3},
        {"a wand", SLOT_WEAPON, with(IC_WAND, "Wand of Sparks"), &TOverlay_Kinds::Weapon, 2},
        {"a bow", SLOT_WEAPON, with(IC_WEAPON, "Short Bow", 50, 22), &TOverlay_Kinds::Weapon, 1},
        {"an iron shield", SLOT_SHIELD, with(IC_SHIELD, "Kite Shield", 43), &TOverlay_Kinds::Off_Hand, 5},
        {"a lantern", SLOT_SHIELD,
         [&] {
             // A lantern with CondCurrent 5 is kind 2; the next one, left at its default
             // condition, is kind 3.
             TItem l = with(IC_MISC, "Lantern");
             l.CondCurrent = 5;
             return l;
         }(),
         &TOverlay_Kinds::Off_Hand, 2},
        {"a lantern run dry", SLOT_SHIELD, with(IC_MISC, "Lantern"), &TOverlay_Kinds::Off_Hand, 3},
    };
    for (const auto& c : cases) {
        TInventory_Game t;
        t.Inv.Item[size_t(c.Slot)] = c.Item;
        const TOverlay_Kinds k = Overlay_Kinds(t.G);
        EXPECT_EQ(k.*c.Field, c.Kind) << c.Name;
        // This is checked in every case, so kind 1, the bow here, is the only one with 27 frames.
        EXPECT_EQ(k.Weapon_Frames_Per_Direction, k.Weapon == 1 ? 27 : 20) << c.Name;
    }
    TInventory_Game t;
    t.P.Sex = 2;
    EXPECT_EQ(Overlay_Kinds(t.G).Head, 1) << "her hair shows without a helm";
    t.P.Light = 2;
    EXPECT_EQ(Overlay_Kinds(t.G).Off_Hand, 1) << "a burning torch";
}
