/*
 * Builds creatures from the text of entities.csv, read through G.Files. Find_Entity_Row picks a
 * kind's line by its second field after constant substitution, and Fill_Entity_From_Row copies the
 * fixed 1-based columns into a TEntity. Create_Entity adds the sheet, loaded once per kind into
 * Creature_Images. Place_Entity then puts the creature on a tile and sets that tile's occupied
 * bit, which Discard_Entity clears only when no one else stands there. Creature_Sheet_Locators
 * uses the same lookup without making creatures. Create_Entity reads the table again on every
 * call.
 */
#include "creatures/create_entity.hpp"

#include "core/constants.hpp"
#include "core/messages.hpp"
#include "core/pictures.hpp"
#include "creatures/creatures_state.hpp"
#include "creatures/entity.hpp"
#include "platform/files.hpp"
#include "platform/image.hpp"
#include "platform/pixmap.hpp"
#include "platform/system.hpp"

#include <optional>
#include <set>
#include <string>

namespace {

// Sheet names become file names: plain names only.
bool Plain_Name(const std::string& name) {
    // Any name holding "..", and any empty name, is rejected. The next check rejects slashes,
    // backslashes and colons, so the name stays a single file-name part under Gfx_Path.
    if (name.empty() || name.find("..") != std::string::npos) return false;
    if (name.find_first_of("/\\:") != std::string::npos) return false;
    return true;
}

// A lone "*" in a text column means no value and becomes an empty string. Any other text is kept
// as it is.
std::string Text_Or_None(std::string_view field) {
    return field == "*" ? std::string() : std::string(field);
}

// Largest sheet we accept: guards the cell arithmetic against absurd table values.
constexpr int Max_Cell_Extra = 1024;
// This cap works out to 512 cells. Load_Creature_Sprite compares the Directions times FrameCount
// product against it.
constexpr int Max_Cells = 8 * 64;

} // namespace

// Fields past the 39th are dropped, not kept, because the loop stops as soon as 39 fields exist. A
// line with no comma gives one field, and a trailing comma gives a final empty field: "a," splits
// to "a" and "".
std::vector<std::string_view> Split_Entity_Row(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (fields.size() < size_t(ENTITY_TABLE_FIELDS)) {
        size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(line.substr(start));
            break;
        }
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    return fields;
}

// The match is exact text. For kind 7 the key is "7", so a plain field of "07" or " 7" does not
// match.
bool Find_Entity_Row(std::string_view table, int kind, std::string& row) {
    const std::string key = std::to_string(kind);
    size_t pos = 0;
    while (pos < table.size()) {
        size_t end = table.find('\n', pos);
        if (end == std::string_view::npos) end = table.size();
        std::string_view line = table.substr(pos, end - pos);
        pos = end + 1;
        // Stripping the CR lets files with CRLF line ends match. Without it, the last field would
        // carry the '\r'.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Names hold no commas, so substituting a field alone gives the same
        // text as substituting the whole line and splitting it afterwards.
        size_t c1 = line.find(',');
        // A line without any comma has no second field and is skipped.
        if (c1 == std::string_view::npos) continue;
        size_t c2 = line.find(',', c1 + 1);
        std::string_view field2 =
            line.substr(c1 + 1, c2 == std::string_view::npos ? std::string_view::npos : c2 - c1 - 1);
        // Substitute_Constants runs only on fields that contain an underscore. Any other field is
        // compared as it stands.
        bool match = field2.find('_') == std::string_view::npos ? field2 == key
                                                                : Substitute_Constants(std::string(field2)) == key;
        if (!match) continue;
        // The first matching line wins, and later lines with the same kind are never reached.
        row = Substitute_Constants(std::string(line));
        return true;
    }
    return false;
}

void Fill_Entity_From_Row(TEntity& e, std::string_view row) {
    std::vector<std::string_view> f = Split_Entity_Row(row);
    // Padding a short row with empty views keeps every column index from 1 to 39 inside f.
    f.resize(ENTITY_TABLE_FIELDS);
    // Columns are 1-based, so num(2) reads f[1].
    auto num = [&](int column) { return Table_Int(f[size_t(column - 1)]); };
    auto text = [&](int column) { return f[size_t(column - 1)]; };
    e.Name = std::string(text(1));
    e.ID = num(2);
    e.Species = num(3);
    e.Directions = num(4);
    e.FrameCount = num(5);
    e.XoFF = num(6);
    e.YoFF = num(7);
    e.Portrait = num(8);
    e.Sprite = std::string(text(9));
    e.Alignment = num(10);
    e.Mobility = num(11);
    e.MAX_HP = num(12);
    e.NET_AR = num(13);
    e.NET_TOHIT = num(14);
    e.NET_DAMAGE = num(15);
    // Column 16 is not read.
    e.Award_XP = num(17);
    e.MoveSpeed = Table_Float(text(18));
    e.AnimRate = num(19);
    e.TurnRate = num(20);
    e.NPC_Vulnerability = num(21);
    e.NPC_Resistance = num(22);
    e.NPC_Immunity = num(23);
    e.NPC_ProjectileType = num(24);
    e.AttackMethod = num(25);
    e.Attack_Damage_Type = num(26);
    e.Ability = num(27);
    e.Range = num(28);
    // Only the exact value 1 sets each flag. Nothing here clears a flag that is already set.
    if (num(29) == 1) e.Set_Flag(EFLAG_OPENS_DOORS);
    if (num(30) == 1) e.Set_Flag(EFLAG_IGNORES_TERRAIN);
    e.SightAbility = num(31);
    e.FleeCond = num(32);
    e.BloodType = num(33);
    e.SND_IDLE = Text_Or_None(text(34));
    e.SND_WALK = Text_Or_None(text(35));
    e.SND_ATTACK = Text_Or_None(text(36));
    e.SND_HURT = Text_Or_None(text(37));
    e.SND_DIE = Text_Or_None(text(38));
    e.Script = Text_Or_None(text(39));
}

std::shared_ptr<TEntity> Create_Entity(TCreatures_State& G, int kind) {
    if (kind < CREATURE_KIND_MIN || kind > CREATURE_KIND_MAX) {
        Report_Problem(G, "Creature kind " + std::to_string(kind) + " is outside 1..199 and was left out.");
        return nullptr;
    }
    auto table = G.Files.Read_Text(G.Data_Path + "entities.csv");
    // With no table there is nothing to build from, so the game ends instead of returning null.
    if (!table) throw TGame_Exit{1, "Error: No entity file found!", true};
    std::string row;
    if (!Find_Entity_Row(*table, kind, row)) {
        Report_Problem(G, "Creature kind " + std::to_string(kind) + " has no row in entities.csv and was left out.");
        return nullptr;
    }
    auto e = std::make_shared<TEntity>();
    Fill_Entity_From_Row(*e, row);
    e->Action = ACTION_IDLE;
    e->ActionLastTurn = ACTION_IDLE;
    // A new creature starts at full health and idle, both in the current action and the last
    // turn's action.
    e->Current_HP = e->MAX_HP;
    // This call can throw, so a creature whose sheet cannot be loaded is never returned.
    Load_Creature_Sprite(G, *e);
    return e;
}

std::shared_ptr<TEntity> Create_Entity(TCreatures_State& G, int kind, int tile) {
    auto e = Create_Entity(G, kind);
    // Placement happens only when a creature was made. A null result leaves the tile untouched.
    if (e) Place_Entity(G, *e, tile);
    return e;
}

void Place_Entity(TCreatures_State& G, TEntity& e, int tile) {
    e.Set_Tile(tile);
    e.HomeTile = tile;
    // G.Player must point to an entity here.
    e.Dist_To_Player = int(Pixel_Distance(tile, G.Player->Tile));
    e.Current_HP = e.MAX_HP;
    e.Action = ACTION_IDLE;
    e.Frame = G.Random.Rand(0, 1);
    // Sheets with exactly 15 frames turn to face the player, and every other sheet faces north.
    if (e.FrameCount == 15)
        e.Face(G.Player->Tile);
    else
        e.Facing = DIR_N;
    e.UpdateZones();
    // The entity's Tile is set even when the tile lies outside the grid or past Map_Tiles. Only
    // the occupied bit is skipped in that case.
    if (Tile_In_Grid(tile) && size_t(tile) < G.Map_Tiles.size()) G.Map_Tiles[size_t(tile)].Set_Flag(TILE_OCCUPIED);
}

void Discard_Entity(TCreatures_State& G, const std::shared_ptr<TEntity>& e) {
    if (!e || !Tile_In_Grid(e->Tile) || size_t(e->Tile) >= G.Map_Tiles.size()) return;
    // The bit stays set if the player, or another creature not in ACTION_DEATH, shares the tile.
    // Dead creatures do not hold a tile.
    if (G.Player && G.Player.get() != e.get() && G.Player->Tile == e->Tile) return;
    for (const auto& other : G.Entity_List)
        if (other && other != e && other->Tile == e->Tile && other->Action != ACTION_DEATH) return;
    G.Map_Tiles[size_t(e->Tile)].Clear_Flag(TILE_OCCUPIED);
}

// Kinds are deduplicated in the order they first appear, so {5, 5, 300} looks up kind 5 once and
// skips 300. The table is read only when the first valid kind needs it. If that read fails, the
// function returns the still-empty list.
std::vector<std::string> Creature_Sheet_Locators(TCreatures_State& G, const std::vector<int>& kinds) {
    std::vector<std::string> sheets;
    std::set<int> seen;
    std::optional<std::string> table;
    for (int kind : kinds) {
        if (kind < CREATURE_KIND_MIN || kind > CREATURE_KIND_MAX || !seen.insert(kind).second) continue;
        if (!table && !(table = G.Files.Read_Text(G.Data_Path + "entities.csv"))) return sheets;
        std::string row;
        if (!Find_Entity_Row(*table, kind, row)) continue;
        TEntity e;
        Fill_Entity_From_Row(e, row);
        // Only the name is checked here, not the cell sizes that Load_Creature_Sprite also tests.
        // An empty Sprite fails Plain_Name and is left out.
        if (Plain_Name(e.Sprite)) sheets.push_back(G.Gfx_Path + e.Sprite + ".png");
    }
    return sheets;
}

void Load_Creature_Sprite(TCreatures_State& G, const TEntity& e) {
    // The ID range check keeps the Creature_Images index within its 200 slots. An empty Sprite or
    // an out-of-range ID returns silently, without a notice.
    if (e.Sprite.empty() || e.ID < CREATURE_KIND_MIN || e.ID > CREATURE_KIND_MAX) return;
    auto& slot = G.Creature_Images[size_t(e.ID)];
    // All creatures of one kind share the first sheet loaded for it. Later calls for that kind
    // return here.
    if (slot) return;
    const std::string path = G.Gfx_Path + e.Sprite + ".png";
    // Table values can be anything: the sizes are checked before they are
    // used, and the cell count is worked out wide so that it cannot wrap.
    const bool sane = Plain_Name(e.Sprite) && e.XoFF >= 0 && e.YoFF >= 0 && e.XoFF <= Max_Cell_Extra &&
                      e.YoFF <= Max_Cell_Extra && e.Directions >= 1 && e.FrameCount >= 1 && e.Directions <= 8 &&
                      int64_t(e.Directions) * int64_t(e.FrameCount) <= Max_Cells;
    std::shared_ptr<platform::Image> image;
    int cells = 0;
    if (sane) {
        const int cw = e.XoFF + 64, ch = e.YoFF + 64;
        cells = e.Directions * e.FrameCount;
        image = Load_Picture(G, path, cw, ch, cells);
        // A sheet with fewer cells than the table names is the wrong sheet.
        if (image && image->Cells() < cells) image.reset();
    }
    if (image) {
        slot = image;
        return;
    }
    platform::System_Message(
        "Kael III", "Entity #" + std::to_string(e.ID) + " '" + e.Name + "' - Tried to load " + path + " but failed.",
        true);
    // The second notice says what is wrong: a sheet that is there but does not
    // fit the table's numbers, or no readable sheet at all.
    const bool present = Plain_Name(e.Sprite) && G.Files.Exists(path);
    throw TGame_Exit{
        1, present ? "The file is present. Check Xoff/Yoff dimensions." : "The file is not readable or non-existant.",
        true};
}
