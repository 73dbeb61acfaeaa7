/*
 * Builds the JSON state dump. Dump_State gathers the live frame, map, player, creatures, log,
 * belongings and derived stats into one object. It then nests the output of Dump_Saved_State,
 * which adds the longer-lived records a saved game keeps and a content digest for each map-cache
 * file. Each helper in the anonymous namespace turns one part of TGame into JSON: Set_Entries
 * shrinks sparse tables to their nonzero entries, and Hex and File_Digest turn bytes into text.
 * Every helper takes const references, so dumping never changes the game, and the result is
 * indented text ending in a newline.
 */
#include "session/dump.hpp"

#include "creatures/experience.hpp"
#include "maps/map_load.hpp"
#include "platform/files.hpp"
#include "session/game.hpp"
#include "spells/spell_table.hpp"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

using nlohmann::json;

// The entries of a table that are not 0, as [index, value] pairs.
template <class Table> json Set_Entries(const Table& table, size_t first = 0) {
    json list = json::array();
    // Table only needs size() and operator[]. For example, {0, 3, 0, 5} gives [[1,3],[3,5]]. With
    // first = 1, index 0 is skipped even when it is nonzero.
    for (size_t i = first; i < table.size(); ++i)
        if (table[i] != 0) list.push_back({i, table[i]});
    return list;
}

// Bytes as hexadecimal text.
std::string Hex(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    // Each byte becomes two lowercase digits, high nibble first, so the text is twice as long as
    // the input: byte 0xA7 gives "a7". An empty vector gives empty text.
    for (uint8_t b : bytes) text += digits[b >> 4], text += digits[b & 15];
    return text;
}

// FNV-1a of a file's bytes, as hexadecimal text; empty when unreadable.
std::string File_Digest(const platform::Files& files, const std::string& path) {
    auto bytes = files.Read(path);
    // An unreadable file yields empty text rather than an error, so a cache listing still gets an
    // entry for it.
    if (!bytes) return {};
    // Starts from the 64-bit FNV-1a offset basis. Each byte is XORed in and then multiplied by the
    // FNV prime, wrapping modulo 2^64.
    uint64_t h = 14695981039346656037ull;
    for (uint8_t b : *bytes) h = (h ^ b) * 1099511628211ull;
    char text[17];
    // Sixteen zero-padded hex digits plus the terminator fill the 17-char buffer exactly, so the
    // digest always has the same width.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// Sparse tables go through Set_Entries, with Recipe starting from index 1. The weather is written
// as an unnamed array, so readers depend on the position of each field in the order listed here.
json World_Record(const TSystem& S, const TWeather& w) {
    return {{"total_secs", S.TotalSecs},
            {"days", S.TGDays},
            {"day_phase", S.DayPhase},
            {"coloration", S.Map_Coloration},
            {"options", S.GameOption},
            {"narratives", Set_Entries(S.Narrative_Exp)},
            {"quests", Set_Entries(S.Quest)},
            {"npc_history", Set_Entries(S.NPCHistory)},
            {"quick_travel", S.QuickTravel},
            {"combat_mode", S.CombatMode},
            {"rules", S.Rules},
            {"seed", S.Seed},
            {"challenges", S.Challenges},
            {"game_stats", S.GameStats},
            {"warnings", S.Message},
            {"spells", Set_Entries(S.Spell)},
            {"recipes", Set_Entries(S.Recipe, 1)},
            {"weather",
             {w.EventType, w.EventDuration, w.EventStart, w.NextEvent, w.Cloud_darkener, w.CloudAlpha, w.num_of_elem,
              w.IsElementsActive}}};
}

json Player_Record(const TEntity& P) {
    json portals = json::array(), spells = json::array();
    // Portal slots 1 through 6 are written and slot 0 is not; each slot becomes [tile, map file,
    // map name].
    for (size_t k = 1; k <= 6; ++k) portals.push_back({P.Portal_Tile[k], P.Portal_MapFile[k], P.Portal_MapName[k]});
    // This loop starts at index 0 and keeps empty names, as [name, level]. Readied_Spells below
    // differs: it starts at 1 and skips empty keys.
    for (size_t k = 0; k < P.Readied_Spell.size(); ++k)
        spells.push_back({P.Readied_Spell[k], P.Readied_Spell_Level[k]});
    return {{"identity", {P.ID, P.Sex, P.Origin, P.Axiom, P.Class, P.Alignment, P.Species, P.Portrait}},
            {"attributes", P.ATTRIBUTE},
            {"skills", P.SKILL},
            {"points", {P.Available_Attribute_Points, P.Available_Skill_Points}},
            {"gross", {P.GROSS_HP, P.GROSS_MP}},
            {"experience", {P.Current_XP_Tier, P.Next_XP_Tier, P.Award_XP, P.SkillFeat}},
            {"feats", {P.SFT_BLOW, P.SFT_CLEAVE, P.SFT_DSTRIKE, P.SFT_FOCUS, P.SFT_FURY, P.SFT_RIPOSTE, P.SFT_VOLLEY}},
            {"condition_levels", Set_Entries(P.Effect_Level, 1)},
            {"portals", portals},
            {"readied_spells", spells},
            {"light", {P.Light, P.Light_Falloff, P.LightR, P.LightG, P.LightB}},
            {"rounds_per_turn", P.RoundsPerTurn},
            {"home", P.HomeTile},
            {"script", P.Script},
            {"dna", P.DNA}};
}

json Belongings_Record(const TInventory& inv) {
    json items = json::array();
    for (size_t k = 0; k < inv.Item.size(); ++k) {
        // Blank slots are left out, so each entry carries its slot index k. The item is saved into
        // a fresh Writer by Save_Item and stored as hex, so the dump holds the same bytes a save
        // would.
        if (Is_Blank(inv.Item[k])) continue;
        platform::Writer record;
        inv.Item[k].Save_Item(record);
        items.push_back({k, Hex(record.Bytes())});
    }
    return {{"items", items}, {"keys", inv.Keys}, {"torch_time", inv.Torch_Time}, {"layout", inv.Layout}};
}

// Everything a saved game keeps that the rest of the dump leaves out, and the
// files of the map cache by content.
json Dump_Saved_State(const TGame& G) {
    json cache = json::object();
    std::vector<std::string> files;
    // The cache is listed only when a save path is set and the folder can be listed; otherwise
    // cache_files stays an empty object. The folder path is put in front of each listed name to
    // read the file.
    if (!G.Game_System.SavePath.empty() && platform::Files::List_Folder(Map_Cache_Folder(G), files))
        for (const std::string& f : files) cache[f] = File_Digest(G.Files, Map_Cache_Folder(G) + f);
    // Player_Record dereferences G.Player, so a player must exist.
    return {{"world", World_Record(G.Game_System, G.Weather)},
            {"player", Player_Record(*G.Player)},
            {"belongings", Belongings_Record(G.Player_Inventory)},
            {"cache_files", cache}};
}

// The spells the player knows, by name, and his readied quick spells as
// [key, name, level].
json Known_Spells(const TGame& G) {
    json known = json::array();
    // Spells are indexed 1 to MAX_SPELLS, and only an entry equal to exactly 1 counts as known.
    for (int i = 1; i <= MAX_SPELLS; ++i) {
        if (G.Game_System.Spell[size_t(i)] != 1) continue;
        const TSpell* s = G.Spell_Table ? G.Spell_Table->At(i) : nullptr;
        // Without a spell table or an entry, the index is written as text, for example "7", so
        // each known spell still gives one item.
        known.push_back(s ? s->Name : std::to_string(i));
    }
    return known;
}

json Readied_Spells(const TEntity& P) {
    json readied = json::array();
    // Starts at key 1 and skips empty names, so only filled quick keys appear, each as [key, name,
    // level].
    for (size_t k = 1; k < P.Readied_Spell.size(); ++k)
        if (!P.Readied_Spell[k].empty()) readied.push_back({k, P.Readied_Spell[k], P.Readied_Spell_Level[k]});
    return readied;
}

} // namespace

std::string Dump_State(const TGame& G) {
    const TSystem& S = G.Game_System;
    // The player pointer is dereferenced unchecked here and in the helpers, so a TGame without a
    // player cannot be dumped.
    const TEntity& P = *G.Player;
    json j;
    j["frame"] = G.Frames_Presented;
    j["map"] = G.Map.Map_File_Name;
    j["map_name"] = G.Map.Map_Display_Name;
    j["map_flags"] = G.Map.Map_Flags;
    j["cache"] = Cached_Map_Names(G);
    j["turns"] = S.TGTurns;
    j["days"] = S.TGDays;
    j["cycle"] = S.Cycle;
    j["map_color"] = S.Map_Coloration;
    j["weather"] = {{"type", G.Weather.EventType},
                    {"duration", G.Weather.EventDuration},
                    {"active", G.Weather.IsElementsActive},
                    {"next", G.Weather.NextEvent},
                    {"darkener", G.Weather.Cloud_darkener}};
    j["stage"] = S.STAGE;
    j["round"] = S.RoundCount;
    j["player"] = {{"name", P.Name},     {"tile", P.Tile},     {"x", P.X},           {"y", P.Y},
                   {"facing", P.Facing}, {"action", P.Action}, {"hp", P.Current_HP}, {"mp", P.Current_MP}};
    j["player"]["spells"] = Known_Spells(G);
    j["player"]["readied"] = Readied_Spells(P);
    j["player"]["quick_spell"] = S.SelectQuickSpell;
    json keys = json::object();
    // Each binding names its JSON field and holds a pointer to a TSystem member, which
    // S.*(b.Member) reads. Adding a binding to Key_Bindings adds it to the dump without touching
    // this loop.
    for (const TKey_Binding& b : Key_Bindings()) keys[b.Field] = S.*(b.Member);
    j["keys"] = keys;
    j["savepath"] = S.SavePath;
    // Every quest the player has moved, as [number, stage], and the kinds of people met.
    j["quests"] = Set_Entries(S.Quest);
    json met = json::array();
    for (size_t k = 0; k < S.NPCHistory.size(); ++k)
        if (S.NPCHistory[k] != 0) met.push_back(100 + int(k));
    j["npc_history"] = met;
    // Running conditions as [index, level, turns left].
    auto effects = [](const TEntity& e) {
        json list = json::array();
        for (int i = 1; i <= EFFECT_COUNT; ++i)
            if (e.Effect[size_t(i)] != 0) list.push_back({i, e.Effect_Level[size_t(i)], e.Effect[size_t(i)]});
        return list;
    };
    // Whom a creature fights: "player", the tile of a creature, or null.
    auto target = [&G](const TEntity& e) -> json {
        // The target is held weakly, so a creature whose target no longer exists gets null instead
        // of a dangling reference.
        const auto t = e.Target_Entity.lock();
        if (!t) return nullptr;
        if (t == G.Player) return "player";
        // Any target other than the player is identified by its tile number, not its ID.
        return t->Tile;
    };
    j["effects"] = effects(P);
    json creatures = json::array();
    for (const auto& e : G.Entity_List)
        creatures.push_back({{"id", e->ID},
                             {"target", target(*e)},
                             {"effects", effects(*e)},
                             {"name", e->Name},
                             {"tile", e->Tile},
                             {"hp", e->Current_HP},
                             {"action", e->Action},
                             {"alignment", e->Alignment},
                             {"x", e->X},
                             {"y", e->Y},
                             {"facing", e->Facing},
                             {"frame", e->Frame},
                             {"home", e->HomeTile}});
    j["creatures"] = creatures;
    // Only the count of objects is dumped, not their contents.
    j["objects"] = G.Object_List.size();
    // The newest 30 log lines, oldest first (the log keeps the newest first).
    json messages = json::array();
    const auto& lines = G.Message_List.Lines;
    // i starts at min(size, 30), and the test i-- > 0 walks down to 0 without unsigned wrap. With
    // 45 lines, indices 29 down to 0 are pushed, so the newest line comes last.
    for (size_t i = std::min<size_t>(lines.size(), 30); i-- > 0;) messages.push_back(lines[i].TextLine);
    j["messages"] = messages;
    j["focus"] = G.Pointer.Focus;
    // The belongings: filled slots with their pieces and condition, what is worn.
    const TInventory& inv = G.Player_Inventory;
    json inventory = json::array(), equipped = json::array();
    // Slot 0 is never read. Filled gives null for an empty slot, and a worn item appears in both
    // inventory and equipped.
    for (int k = 1; k < INVENTORY_SLOTS; ++k) {
        const TItem* item = inv.Filled(k);
        if (!item) continue;
        inventory.push_back(
            {{"slot", k}, {"name", item->Description}, {"quantity", item->Quantity}, {"condition", item->CondCurrent}});
        if (Is_Worn_Slot(k)) equipped.push_back({{"slot", k}, {"name", item->Description}});
    }
    j["inventory"] = inventory;
    j["equipped"] = equipped;
    j["gold"] = inv.Gold;
    j["torches"] = inv.Torches;
    j["torch_time"] = inv.Torch_Time;
    json key_ring = json::array();
    for (const std::string& key : inv.Keys)
        if (!key.empty()) key_ring.push_back(key);
    j["keys_carried"] = key_ring;
    j["load"] = {{"weight", P.Current_Weight}, {"limit", P.Maximum_Weight}};
    // Index 0 of NET_ATT and NET_SKILL is dropped, so attribute 1 sits at position 0 of the list.
    j["stats"] = {{"attributes", std::vector<int>(P.NET_ATT.begin() + 1, P.NET_ATT.end())},
                  {"skills", std::vector<int>(P.NET_SKILL.begin() + 1, P.NET_SKILL.end())},
                  {"max_hp", P.MAX_HP},
                  {"max_mp", P.MAX_MP},
                  {"armour", P.NET_AR},
                  {"base_armour", P.BASE_AR},
                  {"damage_reduction", P.DamageRed},
                  {"to_hit", P.NET_TOHIT},
                  {"damage", P.NET_DAMAGE},
                  {"bonus_damage", P.BONUS_DAMAGE},
                  {"damage_type", P.Attack_Damage_Type},
                  {"range", P.Range},
                  {"resistances", {P.NET_ELM_RESIST, P.NET_TOX_RESIST, P.NET_MAG_RESIST, P.NET_DIS_RESIST}},
                  {"flags", P.FLAG},
                  {"level", P.Current_Level},
                  {"xp", P.Current_XP},
                  {"next_xp", P.Next_XP_Tier},
                  {"title", Level_Title(P.Current_Level)},
                  {"class", Class_Title(P.Axiom, P.Class, P.Sex)}};
    // With no held item, the value is null rather than an empty string.
    j["held"] = G.Held_Item ? json(G.Held_Item->Description) : json(nullptr);
    j["hunger"] = P.Hunger;
    j["thirst"] = P.Thirst;
    // The backpack counts as open when its window handle is not 0.
    j["windows"] = {{"backpack", inv.Window.gui != 0}, {"equipment", G.Open_Paperdoll.has_value()}};
    j["pointer_style"] = G.Pointer.Style;
    // Saved-state records are nested under their own key rather than merged, so names also used by
    // the live view, such as days, do not clash.
    j["saved"] = Dump_Saved_State(G);
    // Text from maps and tables may hold broken UTF-8: replace rather than fail.
    return j.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}
