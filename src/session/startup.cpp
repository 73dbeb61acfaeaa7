#include "session/startup.hpp"

#include "core/pictures.hpp"
#include "platform/audio.hpp"
#include "platform/canvas.hpp"
#include "platform/clock.hpp"
#include "platform/files.hpp"
#include "platform/font.hpp"
#include "platform/image.hpp"
#include "platform/media.hpp"
#include "quests/quest_file.hpp"
#include "session/game.hpp"
#include "spells/spell_table.hpp"

#include <algorithm>

namespace {

struct TResident_Image {
    const char* File;
    int Cell_W, Cell_H, Cells; // 0: a single picture
    enum Handle_Kind { Top_Left, Centre, Offset } Handle;
    float Handle_X, Handle_Y;
};

// The pictures that stay in memory for the whole run, in loading order.
const TResident_Image Resident_Images[] = {
    {"iso_base.png", 64, 32, 128, TResident_Image::Top_Left, 0, 0},
    {"iso_obj.png", 64, 64, 256, TResident_Image::Top_Left, 0, 0},
    {"iso_walls.png", 64, 96, 160, TResident_Image::Top_Left, 0, 0},
    {"iso_basedecals.png", 64, 32, 512, TResident_Image::Top_Left, 0, 0},
    {"iso_objdecals.png", 64, 96, 160, TResident_Image::Top_Left, 0, 0},
    {"armor_sheet.png", 50, 50, 100, TResident_Image::Centre, 0, 0},
    {"weapons_sheet.png", 50, 50, 100, TResident_Image::Centre, 0, 0},
    {"magic_sheet.png", 50, 50, 100, TResident_Image::Centre, 0, 0},
    {"misc_sheet.png", 50, 50, 100, TResident_Image::Centre, 0, 0},
    {"iso_trees.png", 96, 160, 5, TResident_Image::Top_Left, 0, 0},
    {"grid.png", 0, 0, 0, TResident_Image::Top_Left, 0, 0},
    {"water_phase.png", 64, 32, 20, TResident_Image::Top_Left, 0, 0},
    {"swamp_phase.png", 64, 32, 10, TResident_Image::Top_Left, 0, 0},
    {"fire_phase.png", 64, 64, 16, TResident_Image::Top_Left, 0, 0},
    {"torch_flame3.png", 18, 32, 10, TResident_Image::Offset, 9, 30},
    {"zappy.png", 64, 64, 16, TResident_Image::Top_Left, 0, 0},
    {"mush_glow.png", 0, 0, 0, TResident_Image::Top_Left, 0, 0},
    {"lantern_glow.png", 0, 0, 0, TResident_Image::Top_Left, 0, 0},
    {"lamp_glow.png", 0, 0, 0, TResident_Image::Top_Left, 0, 0},
    {"player_stoned.png", 0, 0, 0, TResident_Image::Top_Left, 0, 0},
    {"quicktravel_menu.png", 0, 0, 0, TResident_Image::Top_Left, 0, 0},
    {"menu_bar.png", 45, 45, 15, TResident_Image::Top_Left, 0, 0},
    {"menu_bar_hl.png", 0, 0, 0, TResident_Image::Top_Left, 0, 0},
    {"menu_active.png", 0, 0, 0, TResident_Image::Top_Left, 0, 0},
    {"menu_combatmode.png", 45, 45, 4, TResident_Image::Top_Left, 0, 0},
    {"levelup.png", 0, 0, 0, TResident_Image::Top_Left, 0, 0},
    {"gui.png", 0, 0, 0, TResident_Image::Top_Left, 0, 0},
    {"compasstiles.png", 32, 32, 8, TResident_Image::Top_Left, 0, 0},
    {"color_bars.png", 100, 15, 8, TResident_Image::Top_Left, 0, 0},
    {"tinynums.png", 5, 7, 10, TResident_Image::Top_Left, 0, 0},
    {"status_icons.png", 32, 32, 64, TResident_Image::Top_Left, 0, 0},
    {"floatie_msg.png", 80, 10, 7, TResident_Image::Top_Left, 0, 0},
    {"player_marker.png", 0, 0, 0, TResident_Image::Offset, 1, 1},
    {"fireproof_flame.png", 0, 0, 0, TResident_Image::Top_Left, 0, 0},
    {"pixelpoint.png", 0, 0, 0, TResident_Image::Top_Left, 0, 0},
    {"reticle.png", 64, 32, 10, TResident_Image::Top_Left, 0, 0},
    {"pointer_reticle.png", 0, 0, 0, TResident_Image::Top_Left, 0, 0},
    {"rain.png", 1, 32, 2, TResident_Image::Centre, 0, 0},
    {"snowflakes.png", 8, 8, 2, TResident_Image::Offset, 7, 7},
    {"cloud.png", 0, 0, 0, TResident_Image::Centre, 0, 0},
    {"sunmoon2.png", 0, 0, 0, TResident_Image::Centre, 0, 0},
    {"sunmoon_dial.png", 0, 0, 0, TResident_Image::Top_Left, 0, 0},
    {"minispell_icon.png", 0, 0, 0, TResident_Image::Top_Left, 0, 0},
    {"swirl.png", 0, 0, 0, TResident_Image::Centre, 0, 0},
    {"target.png", 0, 0, 0, TResident_Image::Centre, 0, 0},
    {"target_mark.png", 0, 0, 0, TResident_Image::Offset, 15, 15},
    {"armor_icon_blank.png", 0, 0, 0, TResident_Image::Centre, 0, 0},
    {"weapon_icon_blank.png", 0, 0, 0, TResident_Image::Centre, 0, 0},
    {"icon_frame.png", 0, 0, 0, TResident_Image::Centre, 0, 0},
    {"combcorn.png", 0, 0, 0, TResident_Image::Top_Left, 0, 0},
    {"magglow.png", 50, 50, 4, TResident_Image::Centre, 0, 0},
    {"magglow2.png", 50, 50, 4, TResident_Image::Centre, 0, 0},
    {"magglow3.png", 50, 50, 4, TResident_Image::Centre, 0, 0},
};

// The effect pictures by slot; centred unless marked top-left.
struct TFX_Slot {
    const char* File;
    bool Top_Left;
};
const TFX_Slot FX_Slots[31] = {
    {"pixelpoint.png", true},
    {"fx_element.png", false},
    {"fx_element_smoke.png", false},
    {"fx_gib.png", false},
    {"fx_blast.png", false},
    {"fx_divine.png", false},
    {"gfx_red_star.png", false},
    {"gfx_green_star.png", false},
    {"gfx_blue_star.png", false},
    {"gfx_white_star.png", false},
    {"densenimb.png", false},
    {"fx_entangle.png", true},
    {"fx_woodgib.png", false},
    {"fx_snowflake.png", false},
    {"flare_ring.png", false},
    {"gfx_item_flare.png", false},
    {"fx_firering.png", false},
    {"firefly.png", false},
    {"fx_div_hori.png", false},
    {"fx_blue_spark.png", false},
    {"fx_yellow_spark.png", false},
    {"spring.png", false},
    {"cog.png", false},
    {"ground_blast.png", false},
    {"proj_arrow.png", false},
    {"proj_dart.png", false},
    {"fx_rapidstrike.png", true},
    {"water_fx.png", false},
    {"proj_bigspear.png", false},
    {"gfx_swirl.png", false},
    {"fx_vert_beam.png", false},
};

void Load_Resident_Images(TGame& G) {
    // Decoded together first, on every core; the loads below find them decoded.
    std::vector<std::string> wanted;
    for (const TResident_Image& r : Resident_Images) wanted.push_back(G.Gfx_Path + r.File);
    for (int slot = 0; slot < 31; ++slot) wanted.push_back(G.Gfx_Path + FX_Slots[slot].File);
    for (const char* file : {"blast_ring.png", "automap_window.png", "ol_cloak.png"})
        wanted.push_back(G.Gfx_Path + file);
    Preload_Pictures(G, wanted);
    for (const TResident_Image& r : Resident_Images) {
        auto image = Load_Gfx(G, r.File, r.Cell_W, r.Cell_H, r.Cells);
        if (image && r.Handle == TResident_Image::Centre) image->Centre_Handle();
        if (image && r.Handle == TResident_Image::Offset) image->Set_Handle(r.Handle_X, r.Handle_Y);
        G.Images[r.File] = image;
    }
    for (int slot = 0; slot < 31; ++slot) {
        auto image = Load_Gfx(G, FX_Slots[slot].File);
        if (image && !FX_Slots[slot].Top_Left) image->Centre_Handle();
        G.FX_Images[size_t(slot)] = image;
    }
    for (const char* file : {"blast_ring.png"}) {
        auto image = Load_Gfx(G, file);
        if (image) image->Centre_Handle();
        G.Images[file] = image;
    }
    G.Automap_Pixmap = std::make_unique<platform::Pixmap>(AUTOMAP_SIZE, AUTOMAP_SIZE);
    G.Images["automap_window.png"] = Load_Gfx(G, "automap_window.png");
    auto cloak = Load_Gfx(G, "ol_cloak.png", 64, 64, 216);
    if (cloak) cloak->Set_Handle(0, 32);
    G.Images["ol_cloak.png"] = cloak;

    // The mouse map is read pixel by pixel, never drawn.
    if (auto map = std::make_unique<platform::Pixmap>();
        platform::Read_Picture(G.Files, G.Gfx_Path + "iso_mousemap.png", *map))
        G.Mouse_Map = std::move(map);
}

std::shared_ptr<platform::Font> Load_Font(TGame& G, const std::string& name, int size) {
    // Each file is read once, whatever the sizes it is used at; the fonts
    // keep pointing at the bytes, which live as long as the game.
    auto it = G.Font_Data.find(name);
    if (it == G.Font_Data.end()) {
        auto bytes = G.Files.Read("resources/" + name);
        if (!bytes) return nullptr;
        it = G.Font_Data.emplace(name, std::move(*bytes)).first;
    }
    return platform::Font::Load(it->second.data(), it->second.size(), size);
}

void Load_Fonts(TGame& G) {
    bool english = G.Game_System.Language == "english";
    G.Fonts.Font_Main = english ? Load_Font(G, "cg.ttf", 14) : Load_Font(G, "unifont.ttf", 13);
    G.Fonts.Font_Small8 = Load_Font(G, "smallfont.ttf", 8);
    G.Fonts.Font_Celtic14 = Load_Font(G, "celtic.ttf", 14);
    G.Fonts.Font_Celtic18 = Load_Font(G, "celtic.ttf", 18);
    G.Fonts.Font_Kelt19 = Load_Font(G, "kelt.ttf", 19);
    G.Fonts.Font_Text12 = Load_Font(G, "cg.ttf", 12);
}

// A sound of the pack, or null: a missing sound plays nothing.
std::shared_ptr<platform::Sound> Load_Sound(TGame& G, const std::string& locator, bool loop) {
    // A damaged sound is named once on standard error.
    return platform::Read_Sound(G.Files, G.Audio, locator, loop);
}

void Load_Resident_Sounds(TGame& G) {
    static const char* const steps[9] = {"step_hard1.wav", "step_hard2.wav", "step_soft1.wav",
                                         "step_soft2.wav", "step_dun1.wav",  "step_dun2.wav",
                                         nullptr,          "step_wood1.wav", "step_wood2.wav"};
    for (int i = 0; i < 9; ++i)
        G.Sounds.Step_Sounds[i] = steps[i] ? Load_Sound(G, G.Sound_Path + steps[i], false) : nullptr;
    G.Sounds.Mouse_Click = Load_Sound(G, G.Sound_Path + "mouseclick.wav", false);
    G.Sounds.Deny_Sound = Load_Sound(G, G.Sound_Path + "sfx_notice.wav", false);
    G.Sounds.Mouse_Hover = Load_Sound(G, G.Sound_Path + "sfx_mouse_hover.wav", false);
    G.Sound_Engine.Combat_Music = Load_Sound(G, G.Music_Path + "battle_loop.wav", true);
    G.Sound_Engine.Heartbeat = Load_Sound(G, G.Sound_Path + "heart.wav", true);
    if (G.Sound_Engine.Heartbeat) G.Sound_Engine.Heartbeat_Channel = G.Audio.Cue(G.Sound_Engine.Heartbeat);
}

bool Folder_Exists(const std::string& path) {
    return platform::Files::Kind(path) == platform::File_Kind::Folder;
}

// Creates a folder when it is not there; true when it exists afterwards.
bool Ensure_Folder(const std::string& path, bool parents) {
    return Folder_Exists(path) || platform::Files::Make_Folder(path, parents);
}

// The mark of a saved-games folder the game made or has used: only in such a
// folder does start-up empty "tmp", so that a folder given by hand (the home
// folder, say) never loses a "tmp" of its own.
constexpr const char* Save_Area_Marker = ".kael3-saved-games";

// Whether a name in the saved-games folder is the game's own.
bool Game_Owned_Name(const std::string& name) {
    if (name == "tmp" || name == Save_Area_Marker) return true;
    if (name.rfind("slot", 0) == 0) {
        // A save in progress writes "slotN.new" (and perhaps "slotN.old") beside "slotN".
        std::string n = name.substr(4);
        if (n.size() > 4 && (n.ends_with(".new") || n.ends_with(".old"))) n.resize(n.size() - 4);
        return !n.empty() && n.size() <= 2 &&
               std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; });
    }
    return name.rfind("vk3_screen", 0) == 0 && name.size() > 14 && name.substr(name.size() - 4) == ".png";
}

// A folder the game may call its own: marked already, or holding nothing but
// what the game keeps there (then it is marked now).
bool Claim_Save_Area(const std::string& folder) {
    const std::string marker = folder + Save_Area_Marker;
    if (platform::Files::Kind(marker) == platform::File_Kind::File) return true;
    std::vector<std::string> names;
    if (platform::Files::List_Folder(folder, names))
        for (const std::string& name : names)
            if (!Game_Owned_Name(name)) return false;
    const std::string text = "This folder holds the saved games of Kael III.\n";
    return platform::Files::Write_File(marker, std::vector<uint8_t>(text.begin(), text.end()));
}

} // namespace

void Init_System(TGame& G, const TStart_Options& options) {
    TSystem& S = G.Game_System;
    // 2. The saved-games folder.
    std::string save = platform::Files::User_Data_Folder() + "/Corvanth Games/Kael 3 Saved Games/";
    std::replace(save.begin(), save.end(), '\\', '/');
    S.SavePath = save;
    // 3-4. View bounds and key defaults are the TSystem defaults.
    S.RendXmin = -1, S.RendXmax = 16, S.RendYmin = -4, S.RendYmax = 44;
    // 5. general.cfg, when there is one.
    if (auto text = G.Files.Read_Text(options.General_Cfg)) Read_General_Cfg(S, *text, Folder_Exists);
    // The command line wins over the configuration file.
    if (!options.Save_Dir.empty()) {
        S.SavePath = options.Save_Dir;
        if (S.SavePath.back() != '/') S.SavePath += '/';
    }
    // 6-8. The folders.
    if (!Ensure_Folder(S.SavePath, true))
        throw TGame_Exit{1, "Error 003: Unable to create Saved Games directory in " + S.SavePath, true};
    if (!Claim_Save_Area(S.SavePath))
        throw TGame_Exit{1,
                         "The saved-games folder " + S.SavePath +
                             " holds files that are not the game's, and the game empties a \"tmp\" folder there at "
                             "every start. Choose an empty or new folder (--save-dir, or savedgamepath= in "
                             "general.cfg).",
                         true};
    for (int n = 1; n <= 20; ++n)
        if (!Ensure_Folder(S.SavePath + "slot" + std::to_string(n), false))
            throw TGame_Exit{1, "Error 002: Unable to create Saved Games SLOT" + std::to_string(n) + " directory.",
                             true};
    if (!Ensure_Folder(S.SavePath + "tmp", false)) {
        G.Clock.Sleep(300);
        if (!Ensure_Folder(S.SavePath + "tmp", false))
            throw TGame_Exit{1, "Error 001: Cannot Create TMP directory in " + S.SavePath, false};
    }
    // 9. Seed the random generator with the clock.
    G.Random.SetSeed(uint64_t(G.Clock.Millisecs()));
}

void Reset_Map_Cache(TGame& G) {
    std::string tmp = G.Game_System.SavePath + "tmp";
    if (!platform::Files::Delete_Folder(tmp))
        throw TGame_Exit{1, "ERROR 101: couldn't initialize cache directory.", true};
    if (!platform::Files::Make_Folder(tmp, false))
        throw TGame_Exit{1, "ERROR 102: couldn't initialize cache directory.", true};
}

void Start_Up(TGame& G, const TStart_Options& options) {
    if (G.Started) return;
    G.Started = true;
    G.Version_Text += " [CG]";
    G.Gfx_Path = "zip::datapak//gfx/";
    G.Sound_Path = "zip::datapak//sound/";
    G.Music_Path = "zip::datapak//music/";
    G.Data_Path = "zip::datapak//data/";
    G.Maps_Path = "zip::datapak//maps/";
    if (!G.Files.Archive_Ok("datapak"))
        throw TGame_Exit{1, "ERROR 001: datapak missing. Please reinstall the game.", true};

    // The master item table.
    std::string items = G.Files.Read_Text(G.Data_Path + "general_items.csv").value_or("");
    G.Master_Items->Read(items);
    // The spell table; what is wrong with the file is reported line by line.
    auto spells = std::make_shared<TSpell_Table>();
    spells->Read(G.Files.Read_Text(G.Data_Path + "spells.csv").value_or(""));
    for (const std::string& problem : spells->Problems) Report_Problem(G, problem);
    G.Spell_Table = std::move(spells);

    Load_Resident_Images(G);
    Init_System(G, options);
    Load_Fonts(G);
    // The quests' names, journal texts and rewards (without the file the journal lists nothing).
    Load_Quest_File(G);
    // The game draws its own pointer; the system's stays only when the pack
    // has no hand to draw, so that the player is never left without one.
    TPointer::Create(G);
    G.Canvas.Show_System_Pointer(G.Pointer.GFX[STYLE_HAND] == nullptr);
    G.Game_System.GameMode = 1;
    if (G.Audio.Backend() == "Null") G.Game_System.KillSound = 1;
    Load_Resident_Sounds(G);
    Reset_Map_Cache(G);
}
