/*
 * Holds the lookup tables that turn category and bonus codes into names and groups, and writes and
 * reads an item's saved record. Save_Item emits the fields in a fixed order, each narrowed to a
 * byte, short, int, float or text line. Load_Item reads them back in that same order, so the two
 * must change together. Write_Item and Read_Item only wrap them, and the range-checked lookups
 * give an empty name or group 0 for codes outside the tables.
 */
#include "items/item.hpp"

#include "core/text.hpp"
#include "platform/files.hpp"

namespace {

// Indexed by category code, with entry 0 blank so that code n reads entry n; the names match the
// IC_ constants.
constexpr std::array<std::string_view, ITEM_CATEGORY_COUNT + 1> Category_Names = {
    "",          "IC_WEAPON",    "IC_QUIVER", "IC_HELM",      "IC_CLOAK",  "IC_TORSO", "IC_BELT",
    "IC_GAUNTS", "IC_LEGS",      "IC_SHIELD", "IC_BOOTS",     "IC_AMULET", "IC_RING",  "IC_WAND",
    "IC_SCROLL", "IC_POTION",    "IC_RECIPE", "IC_REAGENT",   "IC_BOOK",   "IC_MISC",  "IC_LOCKPICK",
    "IC_GEM",    "IC_TORCH",     "IC_FOOD",   "IC_WATERSKIN", "IC_GOLD",   "IC_NOTE",  "IC_QUEST",
    "IC_KEY",    "IC_POWDERKEG",
};

constexpr std::array<int, ITEM_CATEGORY_COUNT + 1> Category_Groups = {
    0, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 7, 7, 7, 6, 4, 4, 4, 4, 8, 4, 9, 5, 5, 5, 4,
};

// Indexed by bonus code, with a blank entry 0, so the list order is the code order.
constexpr std::array<std::string_view, BONUS_CODE_COUNT + 1> Bonus_Words = {
    "",
    "Strength",
    "Dexterity",
    "Endurance",
    "Speed",
    "Intelligence",
    "Wisdom",
    "Perception",
    "Concentration",
    "Alchemy",
    "Divination",
    "Elemental",
    "Light Armor",
    "Heavy Armor",
    "Shields",
    "Cartography",
    "Dodge",
    "Foraging",
    "Hide in Shadows",
    "Lore",
    "Meditation",
    "Mercantile",
    "Move Silently",
    "Pick Locks",
    "Repair",
    "Skullduggery",
    "Spot Hidden",
    "Medicine",
    "Unarmed Combat",
    "Bludgeoning Weapons",
    "Bow",
    "Cleaving Weapons",
    "Piercing Weapons",
    "Polearm Weapons",
    "Swords",
    "Thrown Weapons",
    "ToHit",
    "Damage",
    "Armor Rating",
    "Damage Reduction",
    "Element Resistance",
    "Toxin Resistance",
    "Magick Resistance",
    "Disease Resistance",
    "All Resistance",
    "Hit Points",
    "Mana Points",
    "Hunger",
    "Thirst",
    "Fire Damage",
    "Freeze Damage",
    "Magick Damage",
    "Poison",
    "Electric",
    "", // 54..56: area weapons, the amount alone
    "",
    "",
    "Radiant",
};

// A text line of the record: bytes up to LF, a NUL or the end; CRs are dropped.
std::string Read_Record_Line(platform::Stream& in) {
    std::string line;
    while (!in.Eof()) {
        const uint8_t b = in.Read_Byte();
        // Only LF and NUL end a line; a stream that runs out ends it too, so the last line needs
        // no terminator.
        if (b == '\n' || b == 0) break;
        if (b == '\r') continue;
        line.push_back(static_cast<char>(b));
    }
    return line;
}

// Keeps the low 8 bits by way of uint32_t, so narrowing is modular: -1 gives 255 and 300 gives 44.
uint8_t Low8(int v) {
    return static_cast<uint8_t>(static_cast<uint32_t>(v));
}
// Same modular narrowing to 16 bits: 40000 becomes -25536, and -5 stays -5 as a short.
int16_t Low16(int v) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v)));
}
int Unsigned8(uint8_t v) {
    return v;
}
// Reads a short as 0..65535, so -5 comes back as 65531.
int Unsigned16(int16_t v) {
    return static_cast<uint16_t>(v);
}
// Reads a byte as -128..127, so 255 comes back as -1.
int Signed8(uint8_t v) {
    return static_cast<int8_t>(v);
}

} // namespace

// Index 0 (2.0) is what a negative skill reads through Wear_Factor_At. From index 1 the factor
// falls, stepping from 0.52 at 19 to 0.40 at 20, and ends at 0.25 at 30.
const std::array<float, 31> Wear_Factor = {
    2.0f,  1.0f,  0.95f, 0.90f, 0.85f, 0.80f, 0.78f, 0.76f, 0.74f, 0.72f, 0.70f, 0.68f, 0.66f, 0.64f, 0.62f, 0.60f,
    0.58f, 0.56f, 0.54f, 0.52f, 0.40f, 0.38f, 0.36f, 0.34f, 0.32f, 0.30f, 0.29f, 0.28f, 0.27f, 0.26f, 0.25f,
};

std::string_view Item_Category_Name(int category) {
    return category >= 1 && category <= ITEM_CATEGORY_COUNT ? Category_Names[static_cast<size_t>(category)]
                                                            : std::string_view{};
}

int Category_Group(int category) {
    return category >= 1 && category <= ITEM_CATEGORY_COUNT ? Category_Groups[static_cast<size_t>(category)] : 0;
}

std::string_view Bonus_Word(int code) {
    return code >= 1 && code <= BONUS_CODE_COUNT ? Bonus_Words[static_cast<size_t>(code)] : std::string_view{};
}

bool Name_Has(std::string_view name, std::string_view word) {
    return name.find(word) != std::string_view::npos;
}

int TItem::Group() const {
    return Category_Group(Item_Category);
}

// Most fields pass through Low8 or Low16, so values outside a byte or short wrap. Only the third
// bonus amount is written as a full int, GFXEffect is not written, and the result is always 1.
int TItem::Save_Item(platform::Writer& out) const {
    out.Write_Byte(Low8(Item_Category));
    out.Write_Byte(Low8(Quest));
    out.Write_Line(Record_Text(Description));
    out.Write_Float(Weight);
    out.Write_Byte(Low8(Skill_Req));
    out.Write_Short(Low16(CondMax));
    out.Write_Short(Low16(CondCurrent));
    out.Write_Byte(Low8(MaterialType));
    out.Write_Byte(Low8(Rarity));
    out.Write_Short(Low16(Icon));
    out.Write_Short(Low16(Value));
    out.Write_Byte(Low8(Combinable));
    out.Write_Short(Low16(Quantity));
    out.Write_Byte(Low8(Base_Damage));
    out.Write_Byte(Low8(Base_AR));
    out.Write_Byte(Low8(Bonus[0]));
    out.Write_Byte(Low8(BonusVal[0]));
    out.Write_Byte(Low8(Bonus[1]));
    out.Write_Byte(Low8(BonusVal[1]));
    out.Write_Byte(Low8(Bonus[2]));
    out.Write_Int(BonusVal[2]);
    out.Write_Line(Record_Text(Script));
    out.Write_Line(Record_Text(Spell));
    out.Write_Byte(Low8(Spell_Power));
    out.Write_Byte(Low8(Projectile));
    return 1;
}

// Bytes and shorts come back unsigned except CondCurrent and the first two bonus amounts, so a
// CondMax written above 65535 returns wrapped.
int TItem::Load_Item(platform::Stream& in) {
    Item_Category = Unsigned8(in.Read_Byte());
    Quest = Unsigned8(in.Read_Byte());
    Description = Read_Record_Line(in);
    Weight = in.Read_Float();
    Skill_Req = Unsigned8(in.Read_Byte());
    CondMax = Unsigned16(in.Read_Short());
    // A worn-out weapon below 0 and a cursed negative bonus must survive a save,
    // so these three come back signed; the bytes written are unchanged.
    CondCurrent = in.Read_Short();
    MaterialType = Unsigned8(in.Read_Byte());
    Rarity = Unsigned8(in.Read_Byte());
    Icon = Unsigned16(in.Read_Short());
    Value = Unsigned16(in.Read_Short());
    Combinable = Unsigned8(in.Read_Byte());
    Quantity = Unsigned16(in.Read_Short());
    Base_Damage = Unsigned8(in.Read_Byte());
    Base_AR = Unsigned8(in.Read_Byte());
    Bonus[0] = Unsigned8(in.Read_Byte());
    // Read signed, so a -3 bonus saved as byte 253 reads back as -3.
    BonusVal[0] = Signed8(in.Read_Byte());
    Bonus[1] = Unsigned8(in.Read_Byte());
    BonusVal[1] = Signed8(in.Read_Byte());
    Bonus[2] = Unsigned8(in.Read_Byte());
    BonusVal[2] = in.Read_Int();
    Script = Read_Record_Line(in);
    Spell = Read_Record_Line(in);
    Spell_Power = Unsigned8(in.Read_Byte());
    Projectile = Unsigned8(in.Read_Byte());
    // Failure is checked once at the end; fields read after the stream failed keep whatever the
    // stream returned.
    return in.Failed() ? 0 : 1;
}

void Write_Item(platform::Writer& out, const TItem& item) {
    item.Save_Item(out);
}

TItem Read_Item(platform::Stream& in) {
    TItem item;
    item.Load_Item(in);
    return item;
}
