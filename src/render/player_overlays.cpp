/*
 * Chooses and loads the sprite sheets drawn over the player for worn items. Overlay_Sheet looks a
 * slot and kind up in fixed tables, which give the file, cell size, cell count and handle point.
 * Update_Player_Overlays compares the current Overlay_Kinds with the kinds it stored last time and
 * reloads only the slots whose kind has changed. It then stores the new kinds. The cloak does not
 * go through the tables; it uses one shared picture.
 */
#include "render/player_overlays.hpp"

#include "core/pictures.hpp"
#include "inventory/inventory.hpp"
#include "platform/image.hpp"
#include "render/render_internal.hpp"

namespace {

constexpr int Body_Cells = 216, Hand_Cells = 160; // 27 and 20 frames in each of 8 directions

// The handle defaults to (0, 32); the wizard hat and the cleave pass their own.
TOverlay_Sheet Sheet(const char* file, int w, int h, int cells, float hx = 0, float hy = 32) {
    return {file, w, h, cells, hx, hy};
}

template <size_t N> TOverlay_Sheet Pick(const TOverlay_Sheet (&table)[N], int kind) {
    // Kind 0, a negative kind or one past the table gives an empty sheet with a null File. Entry 0
    // of every table is empty, as is head kind 3.
    return kind >= 1 && size_t(kind) < N ? table[kind] : TOverlay_Sheet{};
}

std::shared_ptr<platform::Image> Load_Overlay(TRender_State& G, TOverlay_Slot slot, int kind) {
    const TOverlay_Sheet s = Overlay_Sheet(slot, kind);
    // An empty sheet gives a null image, which clears that slot's overlay.
    if (!s.File) return nullptr;
    auto image = Load_Gfx(G, s.File, s.Cell_W, s.Cell_H, s.Cells);
    // The handle is set only on an image that loaded.
    if (image) image->Set_Handle(s.Handle_X, s.Handle_Y);
    return image;
}

} // namespace

TOverlay_Sheet Overlay_Sheet(TOverlay_Slot slot, int kind) {
    static const TOverlay_Sheet head[] = {{},
                                          Sheet("ol_ponytail.png", 64, 32, Body_Cells),
                                          Sheet("ol_helm.png", 64, 32, Body_Cells),
                                          {},
                                          Sheet("ol_wizhat.png", 64, 48, Body_Cells, 0, 64)};
    static const TOverlay_Sheet boots[] = {{}, Sheet("ol_boots.png", 64, 64, Body_Cells)};
    static const TOverlay_Sheet legs[] = {{}, Sheet("ol_clegs.png", 64, 64, Body_Cells)};
    static const TOverlay_Sheet torso[] = {{},
                                           Sheet("ol_ljerk.png", 64, 64, Body_Cells),
                                           Sheet("ol_lhauberk.png", 64, 32, Body_Cells),
                                           Sheet("ol_cjerk.png", 64, 32, Body_Cells),
                                           Sheet("ol_scale_torso.png", 64, 32, Body_Cells),
                                           Sheet("ol_plate_torso.png", 64, 32, Body_Cells)};
    static const TOverlay_Sheet weapon[] = {{},
                                            Sheet("ol_bow.png", 64, 64, Body_Cells),
                                            Sheet("ol_dagger.png", 64, 64, Hand_Cells),
                                            Sheet("ol_shortsword.png", 64, 64, Hand_Cells),
                                            Sheet("ol_sword.png", 64, 64, Hand_Cells),
                                            Sheet("ol_bludge.png", 64, 64, Hand_Cells),
                                            Sheet("ol_mace.png", 64, 64, Hand_Cells),
                                            Sheet("ol_staff.png", 64, 64, Hand_Cells),
                                            Sheet("ol_spear.png", 64, 64, Hand_Cells),
                                            Sheet("ol_cleave.png", 96, 96, Hand_Cells, 16, 64)};
    static const TOverlay_Sheet off_hand[] = {{},
                                              Sheet("ol_torch.png", 64, 64, Hand_Cells),
                                              Sheet("ol_lantern.png", 64, 64, Hand_Cells),
                                              Sheet("ol_lantern_off.png", 64, 64, Hand_Cells),
                                              Sheet("ol_shield.png", 64, 64, Hand_Cells),
                                              Sheet("ol_shield2.png", 64, 64, Hand_Cells)};
    switch (slot) {
    case OVERLAY_HEAD:
        return Pick(head, kind);
    case OVERLAY_BOOTS:
        return Pick(boots, kind);
    case OVERLAY_LEGS:
        return Pick(legs, kind);
    case OVERLAY_TORSO:
        return Pick(torso, kind);
    case OVERLAY_WEAPON:
        return Pick(weapon, kind);
    case OVERLAY_OFF_HAND:
        return Pick(off_hand, kind);
    // Every slot not listed here, the cloak included, has no table.
    default:
        return {};
    }
}

void Update_Player_Overlays(TRender_State& G) {
    TPlayer_Look& look = G.View.Player_Look;
    const TOverlay_Kinds now = Overlay_Kinds(G);
    const struct {
        TOverlay_Slot Slot;
        int Was, Now;
    } kinds[] = {
        {OVERLAY_HEAD, look.Kinds.Head, now.Head},       {OVERLAY_BOOTS, look.Kinds.Boots, now.Boots},
        {OVERLAY_LEGS, look.Kinds.Legs, now.Legs},       {OVERLAY_TORSO, look.Kinds.Torso, now.Torso},
        {OVERLAY_WEAPON, look.Kinds.Weapon, now.Weapon}, {OVERLAY_OFF_HAND, look.Kinds.Off_Hand, now.Off_Hand}};
    for (const auto& k : kinds)
        if (k.Was != k.Now) look.Overlay[k.Slot] = Load_Overlay(G, k.Slot, k.Now);
    look.Kinds = now;
    look.Weapon_Frames_Per_Direction = now.Weapon_Frames_Per_Direction;
    // The cloak is one sheet, resident from start-up.
    const bool cloak = !Is_Blank(G.Player_Inventory.Item[SLOT_CLOAK]);
    // The cloak is also fetched again when it is worn but its overlay pointer is empty.
    if (cloak != look.Cloak || (cloak && !look.Overlay[OVERLAY_CLOAK]))
        look.Overlay[OVERLAY_CLOAK] = cloak ? render::Picture_Shared(G, "ol_cloak.png") : nullptr;
    look.Cloak = cloak;
}
