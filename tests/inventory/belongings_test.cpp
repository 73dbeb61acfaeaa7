/*
 * Tests the player's belongings on a headless game whose seam records sounds, deny sounds, rounds,
 * overlay updates and scripts, and gives a set answer to the quantity dialog. Each case builds a
 * fresh TInventory_Game, places items made with Make_Item straight into slots, calls one
 * belongings function, then checks the slots, the held item, the newest log line and the seam's
 * counters. Some tests feed quantities and slot numbers from outside the normal ranges. One
 * replays a run of clicks to check that the number of pieces never changes.
 */
#include "inventory/inventory_fixture.hpp"

#include <functional>

namespace {

// Gives every backpack cell its own non-stacking gem, so nothing added can join a stack there; the
// quick slots stay empty.
void Fill_Backpack(TInventory& inv) {
    for (int k = BACKPACK_FIRST; k <= BACKPACK_LAST; ++k)
        inv.Item[size_t(k)] = Make_Item(IC_GEM, "Pebble " + std::to_string(k));
}

} // namespace

TEST(AddToInventory, StacksFreeCellsQuickSlotsAndRefusal) {
    TInventory_Game t;
    // Arrows join the equipped quiver; a different stackable item never goes into it.
    t.Inv.Item[SLOT_QUIVER] = Make_Item(IC_QUIVER, "Arrow", 10);
    // 5 arrows join the 10 in the quiver slot, giving 15; a return of 1 means the item was taken.
    EXPECT_EQ(AddToInventory(t.G, Make_Item(IC_QUIVER, "Arrow", 5)), 1);
    EXPECT_EQ(t.Inv.Item[SLOT_QUIVER].Quantity, 15);
    EXPECT_EQ(t.Last_Message(), "Arrow added to inventory and combined with matching items.");
    // Bread cannot join the arrows, so it takes cell 1, and button 1 is set flashing.
    EXPECT_EQ(AddToInventory(t.G, Make_Item(IC_FOOD, "Bread", 3)), 1);
    EXPECT_EQ(t.Inv.Item[1].Description, "Bread");
    EXPECT_EQ(t.Last_Message(), "Bread [3] added to inventory.");
    EXPECT_EQ(t.G.Button_Flash[1], 1.0f);
    // Rarity 9 is above what the fixture's character knows, so the message does not name the opal.
    EXPECT_EQ(AddToInventory(t.G, Make_Item(IC_GEM, "Opal", 1, 9)), 1);
    EXPECT_EQ(t.Last_Message(), "Unknown item added to inventory.");

    // A full backpack fills the quick slots, then refuses.
    TInventory_Game full;
    Fill_Backpack(full.Inv);
    // With no backpack cell left, the ruby goes to the first quick slot.
    EXPECT_EQ(AddToInventory(full.G, Make_Item(IC_GEM, "Ruby")), 1);
    EXPECT_EQ(full.Inv.Item[QUICK_FIRST].Description, "Ruby");
    for (int k = QUICK_FIRST; k <= QUICK_LAST; ++k) full.Inv.Item[size_t(k)] = Make_Item(IC_GEM, "Jade");
    // Pieces are counted before the refused add, so the check below shows nothing was placed.
    const int pieces = full.Inv.Count_Pieces();
    EXPECT_EQ(AddToInventory(full.G, Make_Item(IC_GEM, "Topaz")), 0);
    EXPECT_EQ(full.Last_Message(), "There's no more room in your inventory!");
    EXPECT_EQ(full.Seam.Denied, 1);
    EXPECT_EQ(full.Inv.Count_Pieces(), pieces);
}

TEST(AddToInventory, KeysGoOnTheRingOnceAndAFullRingRefuses) {
    TInventory_Game t;
    const TItem key = Make_Item(IC_KEY, "Cellar Key");
    // The same key is offered twice and both calls report success, yet the ring keeps one copy.
    EXPECT_EQ(AddToInventory(t.G, key), 1);
    EXPECT_EQ(AddToInventory(t.G, key), 1);
    EXPECT_EQ(t.Last_Message(), "A Cellar Key was placed on your Key Ring.");
    EXPECT_EQ(std::count(t.Inv.Keys.begin(), t.Inv.Keys.end(), "Cellar Key"), 1);
    // Locate_Item still finds the key, returning 1, though no slot holds it.
    EXPECT_EQ(t.Inv.Locate_Item("Cellar Key"), 1);
    EXPECT_EQ(t.Inv.Count_Pieces(), 0) << "a key takes no slot";

    // Every ring place now holds another name, leaving no room; the log size is noted before the
    // refusal.
    for (int p = 0; p < KEY_RING_PLACES; ++p) t.Inv.Keys[size_t(p)] = "Key " + std::to_string(p);
    const size_t lines = t.Message_Count();
    EXPECT_EQ(AddToInventory(t.G, Make_Item(IC_KEY, "Tower Key")), 0);
    EXPECT_EQ(t.Message_Count(), lines) << "no placement message for a key that did not go on";
    EXPECT_EQ(t.Seam.Denied, 1);
    EXPECT_FALSE(t.Inv.Has_Key("Tower Key"));
}

TEST(GoldTransaction, WordingAndSounds) {
    const struct {
        int Amount;
        const char* Message;
        const char* Sound;
        int Gold;
    } cases[] = {
        {-1, "1 gold piece has been removed from Brannoc's inventory.", "coins_justone", 99},
        {50, "50 gold pieces have been added to Brannoc's inventory.", "coins_mediumloot", 150},
        {100, "100 gold pieces have been added to Brannoc's inventory.", "coins_bigloot", 200},
    };
    // Each case starts from 100 gold: taking 1 uses the singular wording and coins_justone, adding
    // 50 plays coins_mediumloot and adding 100 plays coins_bigloot; each plays one sound and
    // flashes button 1.
    for (const auto& c : cases) {
        TInventory_Game t;
        t.Inv.Gold = 100;
        GoldTransaction(t.G, c.Amount);
        EXPECT_EQ(t.Inv.Gold, c.Gold);
        EXPECT_EQ(t.Last_Message(), c.Message);
        ASSERT_EQ(t.Seam.Sounds.size(), 1u);
        EXPECT_EQ(t.Seam.Sounds[0], c.Sound);
        EXPECT_EQ(t.G.Button_Flash[1], 1.0f);
    }
    TInventory_Game big;
    big.Inv.Gold = INT_MAX - 1;
    // INT_MAX - 1 plus 1000 would overflow an int; the total is held at INT_MAX.
    GoldTransaction(big.G, 1000);
    EXPECT_EQ(big.Inv.Gold, INT_MAX) << "gold does not wrap round";
}

TEST(PutDown, RefusalsKeepTheItemOnThePointer) {
    const struct {
        const char* Name;
        std::function<void(TInventory_Game&)> Setup;
        TItem Held;
        int Slot;
        const char* Message; // empty: refused silently
    } cases[] = {
        {"wrong category", [](TInventory_Game&) {}, Make_Item(IC_HELM, "Cap"), SLOT_BOOTS, ""},
        {"shield beside a bow",
         [](TInventory_Game& t) {
             // A weapon with Skill_Req 22 is what the shield rule counts as two-handed.
             t.Inv.Item[SLOT_WEAPON] = Make_Item(IC_WEAPON, "Short Bow");
             t.Inv.Item[SLOT_WEAPON].Skill_Req = 22;
         },
         Make_Item(IC_SHIELD, "Buckler"), SLOT_SHIELD,
         "You are currently using a two-handed weapon and cannot use a shield at the same time."},
        {"shield beside a torch", [](TInventory_Game& t) { t.P.Light = 2; }, Make_Item(IC_SHIELD, "Buckler"),
         SLOT_SHIELD, "You are currently using a torch and cannot use a shield at the same time."},
        {"bow beside a shield", [](TInventory_Game& t) { t.Inv.Item[SLOT_SHIELD] = Make_Item(IC_SHIELD, "Buckler"); },
         [] {
             TItem bow = Make_Item(IC_WEAPON, "Short Bow");
             // The same Skill_Req 22 marks the held bow as two-handed.
             bow.Skill_Req = 22;
             return bow;
         }(),
         SLOT_WEAPON, "You are currently holding a shield and cannot use a two-handed weapon at the same time."},
        {"unknown wand", [](TInventory_Game&) {}, Make_Item(IC_WAND, "Wand of Sparks", 1, 8), SLOT_WEAPON,
         "You cannot equip or use an unknown item."},
        {"lantern beside a torch, empty shield hand", [](TInventory_Game& t) { t.P.Light = 2; },
         Make_Item(IC_MISC, "Lantern"), SLOT_SHIELD,
         "You are currently using a torch and cannot use a shield at the same time."},
        {"lantern onto a shield", [](TInventory_Game& t) { t.Inv.Item[SLOT_SHIELD] = Make_Item(IC_SHIELD, "Buckler"); },
         Make_Item(IC_MISC, "Lantern"), SLOT_SHIELD,
         "You are currently holding something in your Shield slot. Remove this item before equiping a Lantern."},
    };
    // Every refusal returns 0, leaves the item on the pointer and costs no turn; a lantern goes to
    // the shield slot, so a torch or a worn shield blocks it as it would a shield.
    for (const auto& c : cases) {
        TInventory_Game t;
        c.Setup(t);
        t.G.Held_Item = c.Held;
        EXPECT_EQ(Put_Down_Into_Slot(t.G, c.Slot), 0) << c.Name;
        ASSERT_TRUE(t.G.Held_Item) << c.Name;
        EXPECT_EQ(t.G.Held_Item->Description, c.Held.Description) << c.Name;
        EXPECT_EQ(t.Last_Message(), c.Message) << c.Name;
        // *c.Message tests the first character: an empty message means a silent refusal with no
        // deny sound.
        EXPECT_EQ(t.Seam.Denied, *c.Message ? 1 : 0) << c.Name;
        EXPECT_EQ(t.G.Game_System.Skip_Turns, 0) << c.Name;
    }
}

TEST(PutDown, WornSlotsTakeTheirItemsForATurn) {
    const struct {
        TItem Item;
        int Slot;
    } cases[] = {
        {Make_Item(IC_WAND, "Wand of Sparks"), SLOT_WEAPON},
        {Make_Item(IC_MISC, "Lantern"), SLOT_SHIELD},
        {Make_Item(IC_RING, "Copper Ring"), SLOT_RING_RIGHT},
        {Make_Item(IC_QUIVER, "Arrow", 20), SLOT_QUIVER},
    };
    // Each accepted item leaves the pointer, fills the slot, costs one skipped turn and refreshes
    // the player overlays once.
    for (const auto& c : cases) {
        TInventory_Game t;
        t.G.Held_Item = c.Item;
        EXPECT_EQ(Put_Down_Into_Slot(t.G, c.Slot), 1) << c.Item.Description;
        EXPECT_FALSE(t.G.Held_Item);
        EXPECT_EQ(t.Inv.Item[size_t(c.Slot)].Description, c.Item.Description);
        EXPECT_EQ(t.G.Game_System.Skip_Turns, 1);
        EXPECT_EQ(t.Seam.Overlays, 1);
    }
}

TEST(PickUp, ShiftTakesPartOfAStack) {
    // From a stack of 5 with shift held, the dialog's answer sets how many are taken: 3 leaves 2,
    // 5 empties the cell, 0 takes nothing, and 9 is cut to the 5 there are.
    const struct { int Answer, Left, Taken; } cases[] = {{3, 2, 3}, {5, 0, 5}, {0, 5, 0}, {9, 0, 5}};
    for (const auto& c : cases) {
        TInventory_Game t;
        t.Inv.Item[4] = Make_Item(IC_FOOD, "Bread", 5);
        t.Seam.Answer = c.Answer;
        Pick_Up_From_Slot(t.G, 4, true);
        EXPECT_EQ(t.Inv.Item[4].Quantity, c.Left) << c.Answer;
        EXPECT_EQ(Is_Blank(t.Inv.Item[4]), c.Left == 0) << c.Answer;
        EXPECT_EQ(t.G.Held_Item ? t.G.Held_Item->Quantity : 0, c.Taken) << c.Answer;
    }
}

TEST(PutDown, StacksSwapsAndIdentifiesByComparison) {
    TInventory_Game t;
    // Stacking keeps the smaller rarity.
    t.Inv.Item[1] = Make_Item(IC_FOOD, "Bread", 2, 2);
    t.G.Held_Item = Make_Item(IC_FOOD, "Bread", 3, 1);
    // The 2 bread in the cell plus the held 3 make 5, and the pointer is emptied.
    Put_Down_Into_Slot(t.G, 1);
    EXPECT_EQ(t.Inv.Item[1].Quantity, 5);
    EXPECT_EQ(t.Inv.Item[1].Rarity, 1);
    EXPECT_FALSE(t.G.Held_Item);

    // A known item put onto an unknown one of the same name identifies it; the two change places.
    t.Inv.Item[2] = Make_Item(IC_GEM, "Opal", 1, 9);
    t.G.Held_Item = Make_Item(IC_GEM, "Opal", 1, 1);
    t.G.Held_Item->Value = 7;
    // The known opal of value 7 takes the cell, and the formerly unknown opal comes back on the
    // pointer with rarity 1, identified.
    Put_Down_Into_Slot(t.G, 2);
    EXPECT_EQ(t.Last_Message(), "You have compared an unknown item to a known item, successfully identifying it!");
    EXPECT_EQ(t.Inv.Item[2].Value, 7);
    ASSERT_TRUE(t.G.Held_Item);
    EXPECT_EQ(t.G.Held_Item->Rarity, 1);
}

TEST(Belongings, NoPathLosesOrDuplicatesAnItem) {
    TInventory_Game t;
    t.Inv.Item[1] = Make_Item(IC_FOOD, "Bread", 5);
    t.Inv.Item[2] = Make_Item(IC_WEAPON, "Dagger");
    t.Inv.Item[3] = Make_Item(IC_HELM, "Cap");
    t.Inv.Item[SLOT_WEAPON] = Make_Item(IC_WEAPON, "Short Sword");
    // Pieces in slots plus the held stack, where a held stack of 0 or less counts as one.
    auto total = [&t] { return t.Inv.Count_Pieces() + (t.G.Held_Item ? std::max(1, t.G.Held_Item->Quantity) : 0); };
    const int before = total();
    // Every shift-click then takes 2 from a stack.
    t.Seam.Answer = 2;
    const struct {
        int Slot;
        bool Shift;
    } clicks[] = {{1, true},   {1, false},          {2, false},          {SLOT_WEAPON, false},
                  {2, false},  {3, false},          {SLOT_BOOTS, false}, {SLOT_HELM, false},
                  {-3, false}, {GOLD_CELL, false},  {104, false},        {QUICK_LAST, false},
                  {1, true},   {QUICK_LAST, false}, {7, false},          {QUICK_LAST, false}};
    // The clicks split the bread, swap items, equip and unequip the sword, try wrong-category and
    // refused slot numbers, and use the last quick slot; after each click the total must not
    // change.
    for (const auto& c : clicks) {
        Slot_Click(t.G, c.Slot, c.Shift);
        EXPECT_EQ(total(), before) << "after a click on slot " << c.Slot;
    }
}

TEST(Belongings, QuantitiesFromOutsideAreClamped) {
    TInventory_Game t;
    t.Inv.Item[1] = Make_Item(IC_FOOD, "Bread", INT_MAX - 1);
    // INT_MAX - 1 plus 5 would overflow; the stack is held at INT_MAX.
    AddToInventory(t.G, Make_Item(IC_FOOD, "Bread", 5));
    EXPECT_EQ(t.Inv.Item[1].Quantity, INT_MAX) << "no wrap into a negative stack";
    t.Inv.Item[2] = Make_Item(IC_GEM, "Opal", -4);
    t.Inv.Item[2].Combinable = 1;
    t.G.Held_Item = Make_Item(IC_GEM, "Opal", 0);
    t.G.Held_Item->Combinable = 1;
    // A stack of -4 and a held stack of 0 each count as one piece, so combining them gives 1 + 1 =
    // 2.
    Put_Down_Into_Slot(t.G, 2);
    EXPECT_EQ(t.Inv.Item[2].Quantity, 2) << "a stack of no pieces counts as one";
}

TEST(Belongings, SlotNumbersFromOutsideAreRangeChecked) {
    TInventory_Game t;
    // Each of these numbers (negative, zero, the gold cell, the slot count and a huge value) must
    // be turned away with 0 by all four functions.
    for (int k : {-1, 0, GOLD_CELL, INVENTORY_SLOTS, 1 << 30}) {
        EXPECT_EQ(Slot_Click(t.G, k, false), 0);
        EXPECT_EQ(t.Inv.Remove(k), 0);
        EXPECT_EQ(Use_Item(t.G, k), 0);
        EXPECT_EQ(Wear_Armor(t.G, k, 2, 5), 0);
    }
}

TEST(EquipmentSets, StoreAndSwap) {
    TInventory_Game t;
    t.Inv.Item[SLOT_WEAPON] = Make_Item(IC_WEAPON, "Short Sword");
    t.Inv.Item[SLOT_HELM] = Make_Item(IC_HELM, "Cap");
    // Set 0 records the equipped names by position, with EMPTY where nothing is worn. Position 5
    // is the weapon and, as the next lines use them, 1 is the helm and 9 and 10 are the rings. The
    // message counts sets from 1.
    Store_Equipment_Set(t.G, 0);
    EXPECT_EQ(t.Inv.Layout[0][5], "Short Sword");
    EXPECT_EQ(t.Inv.Layout[0][0], "EMPTY");
    EXPECT_EQ(t.Last_Message(), "You have set equipment Configuration #1");

    // Configuration 2: a dagger in hand, no helm, a ring on each hand.
    t.Inv.Layout[1] = t.Inv.Layout[0];
    t.Inv.Layout[1][5] = "Dagger";
    t.Inv.Layout[1][1] = "EMPTY";
    t.Inv.Layout[1][9] = t.Inv.Layout[1][10] = "Copper Ring";
    // The backpack holds one dagger and a single copper ring, though set 2 names the ring for both
    // hands.
    t.Inv.Item[5] = Make_Item(IC_WEAPON, "Dagger");
    t.Inv.Item[6] = Make_Item(IC_RING, "Copper Ring");
    // The swap wears the dagger, takes the cap off, puts the one ring on the left hand and costs 3
    // skipped turns; 4 pieces remain, so nothing was lost or copied.
    EXPECT_EQ(Swap_Equipment_Set(t.G, 1), 1);
    EXPECT_EQ(t.Inv.Item[SLOT_WEAPON].Description, "Dagger");
    EXPECT_TRUE(Is_Blank(t.Inv.Item[SLOT_HELM]));
    EXPECT_EQ(t.Inv.Item[SLOT_RING_LEFT].Description, "Copper Ring");
    EXPECT_TRUE(Is_Blank(t.Inv.Item[SLOT_RING_RIGHT])) << "one ring cannot be on both hands";
    EXPECT_EQ(t.G.Game_System.Skip_Turns, 3);
    EXPECT_EQ(t.Last_Message(), "This equipment swap takes 3 rounds...");
    EXPECT_EQ(t.Inv.Count_Pieces(), 4);

    t.G.Game_System.CombatMode = 3;
    // CombatMode 3 is the Parry Mode the message names; the swap is refused with 0.
    EXPECT_EQ(Swap_Equipment_Set(t.G, 0), 0);
    EXPECT_EQ(t.Last_Message(), "Cannot swap equipment sets while in Parry Mode!");
}

TEST(EquipmentSets, NoRoomStopsTheSwap) {
    TInventory_Game t;
    Fill_Backpack(t.Inv);
    t.Inv.Item[SLOT_HELM] = Make_Item(IC_HELM, "Cap");
    t.Inv.Layout[0].fill("EMPTY");
    // With every backpack cell taken and set 0 all EMPTY, the cap has nowhere to go: the swap
    // fails naming it, leaves it worn and costs no turn.
    EXPECT_EQ(Swap_Equipment_Set(t.G, 0), 0);
    EXPECT_EQ(t.Last_Message(), "SWAP FAILED! Unable to locate free space in your inventory to remove: Cap");
    EXPECT_EQ(t.Inv.Item[SLOT_HELM].Description, "Cap");
    EXPECT_EQ(t.G.Game_System.Skip_Turns, 0);
}

TEST(WearArmor, MaterialsRulesAndBreaking) {
    // A torso piece of the given material, at cond of 100 condition.
    auto armour = [](int material, const char* name, int cond) {
        TItem item = Make_Item(IC_TORSO, name);
        item.MaterialType = material;
        item.CondMax = 100;
        item.CondCurrent = cond;
        return item;
    };
    const struct {
        const char* Name;
        TItem Item;
        int Type, Amount, Rules, Left;
    } cases[] = {
        {"fire on metal", armour(2, "Breastplate", 50), 6, 10, RULE_ITEM_WEAR, 50},
        {"fire on leather", armour(3, "Jerkin", 50), 6, 0, RULE_ITEM_WEAR, 49},
        {"frost on a fireproof jerkin", armour(3, "Fireproof Jerkin", 50), 13, 10, RULE_ITEM_WEAR, 50},
        {"hunger never wears", armour(3, "Jerkin", 50), 15, 10, RULE_ITEM_WEAR, 50},
        {"no wear without the rule", armour(3, "Jerkin", 50), 2, 10, 0, 50},
    };
    // Each case starts at 50 of 100. Fire does nothing to metal (material 2) but takes 1 from
    // leather even at amount 0. Without RULE_ITEM_WEAR the jerkin keeps its condition.
    for (const auto& c : cases) {
        TInventory_Game t;
        t.G.Game_System.Rules = c.Rules;
        t.Inv.Item[SLOT_TORSO] = c.Item;
        Wear_Armor(t.G, SLOT_TORSO, c.Type, c.Amount);
        EXPECT_EQ(t.Inv.Item[SLOT_TORSO].CondCurrent, c.Left) << c.Name;
    }
    TInventory_Game t;
    t.Inv.Item[SLOT_TORSO] = armour(3, "Jerkin", 1);
    // A jerkin that loses its last point of condition is cleared from the slot, with a message and
    // one overlay refresh.
    Wear_Armor(t.G, SLOT_TORSO, 17, 1);
    EXPECT_TRUE(Is_Blank(t.Inv.Item[SLOT_TORSO]));
    EXPECT_EQ(t.Last_Message(), "Your Jerkin has been destroyed!!");
    EXPECT_EQ(t.Seam.Overlays, 1);
}

TEST(ItemSounds, EachCategoryItsRules) {
    const struct {
        TItem Item;
        std::vector<std::string> Sounds;
    } cases[] = {
        {Make_Item(IC_QUIVER, "Arrow"), {"equip_pole"}},
        {Make_Item(IC_POTION, "Healing Potion"), {"equip_beaker"}},
        {Make_Item(IC_AMULET, "Glass Amulet"), {"equip_amulet"}},
        {Make_Item(IC_QUEST, "Crux of Fire"), {"equip_gem", "equip_ring"}},
        {Make_Item(IC_MISC, "Skull Urn"), {"equip_pot", "equip_pot"}},
        {Make_Item(IC_BELT, "Belt"), {"equip_generic"}},
    };
    // Each category plays a fixed list: a quest item plays gem then ring, the urn plays pot twice,
    // and a belt plays the generic sound.
    for (const auto& c : cases) {
        TInventory_Game t;
        Play_Item_Sound(t.G, c.Item);
        EXPECT_EQ(t.Seam.Sounds, c.Sounds) << c.Item.Description;
    }
}

TEST(UseItem, RunsTheItemsScriptAndUnknownItemsAreRefused) {
    TInventory_Game t;
    t.Inv.Item[3] = Make_Item(IC_FOOD, "Bread", 2);
    t.Inv.Item[3].Script = "eat 250 0;remove";
    // The item's script goes to Run_Script with slot 3, recorded as script@slot, and one round
    // ends.
    EXPECT_EQ(Use_Item(t.G, 3), 1);
    EXPECT_EQ(t.Seam.Scripts, std::vector<std::string>{"eat 250 0;remove@3"});
    EXPECT_EQ(t.Seam.Rounds, 1);

    t.Inv.Item[5] = Make_Item(IC_POTION, "Murky Potion", 1, 9);
    t.Inv.Item[5].Script = "remove";
    // Rarity 9 is unknown to the character, so the potion is refused before its script runs: it
    // stays, and the script list is unchanged.
    EXPECT_EQ(Use_Item(t.G, 5), 0);
    EXPECT_EQ(t.Last_Message(), "This item is strange to you. You must have it identified before you can use it.");
    EXPECT_FALSE(Is_Blank(t.Inv.Item[5]));
    EXPECT_EQ(t.Seam.Scripts.size(), 1u);
}

TEST(Load, EncumberedAndOverburdened) {
    const struct {
        float Weight;
        bool Encumbered, Overburdened;
    } cases[] = {{10, false, false}, {60, true, false}, {64, false, true}, {80, false, true}};
    // At exactly the limit of 64 the load already counts as overburdened rather than encumbered;
    // 60 is encumbered and 10 is neither.
    for (const auto& c : cases) {
        TInventory_Game t;
        t.P.NET_ATT[1] = 10; // strength
        t.P.NET_ATT[8] = 12; // concentration: a limit of (6 + 10) x 4 = 64
        t.Inv.Item[1] = Make_Item(IC_GEM, "Boulder");
        t.Inv.Item[1].Weight = c.Weight;
        Update_Load(t.G);
        EXPECT_FLOAT_EQ(t.P.Maximum_Weight, 64.0f);
        EXPECT_EQ(t.P.Has_Flag(16), c.Encumbered) << c.Weight;
        EXPECT_EQ(t.P.Has_Flag(EFLAG_OVERBURDENED), c.Overburdened) << c.Weight;
    }
}
