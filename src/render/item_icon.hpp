#pragma once
// An item's icon as every window shows it: the picture of its kind on its
// category's sheet, the material's tint, the frame of weapons and armour, the
// stack's corner mark and count, the fireproof flame and the magic glow.

struct TRender_State;
struct TItem;

// Draws the item's icon centred on (x, y) and moves its sparkle on (a sparkle
// shrinks and grows the icon for 20 draws, starting with a screen effect).
// A blank item draws nothing; an icon outside its sheet draws no picture of
// its own.
void DrawIcon(TRender_State& G, TItem& item, int x, int y);

// The sheet of a category's icons and the backdrop under them (null when
// the category has none), for categories 1 to 29; null outside.
struct TIcon_Sheet {
    const char* Sheet;
    const char* Backdrop;
};
TIcon_Sheet Icon_Sheet(int category);

// The tint of the material named in an item's name, white for none.
struct TIcon_Tint {
    int Red, Green, Blue;
    bool operator==(const TIcon_Tint&) const = default;
};
TIcon_Tint Icon_Tint(const TItem& item);

// The magic glow of an item: 0 none, 1 to 3 by the bonuses it carries.
int Glow_Level(const TItem& item);
