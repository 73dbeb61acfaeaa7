#include "session/dump.hpp"

#include "creatures/experience.hpp"
#include "maps/map_load.hpp"
#include "session/game.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

std::string Dump_State(const TGame& G) {
    using nlohmann::json;
    const TSystem& S = G.Game_System;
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
    json keys = json::object();
    for (const TKey_Binding& b : Key_Bindings()) keys[b.Field] = S.*(b.Member);
    j["keys"] = keys;
    j["savepath"] = S.SavePath;
    // Running conditions as [index, level, turns left].
    auto effects = [](const TEntity& e) {
        json list = json::array();
        for (int i = 1; i <= EFFECT_COUNT; ++i)
            if (e.Effect[size_t(i)] != 0) list.push_back({i, e.Effect_Level[size_t(i)], e.Effect[size_t(i)]});
        return list;
    };
    // Whom a creature fights: "player", the tile of a creature, or null.
    auto target = [&G](const TEntity& e) -> json {
        const auto t = e.Target_Entity.lock();
        if (!t) return nullptr;
        if (t == G.Player) return "player";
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
    j["objects"] = G.Object_List.size();
    // The newest 30 log lines, oldest first (the log keeps the newest first).
    json messages = json::array();
    const auto& lines = G.Message_List.Lines;
    for (size_t i = std::min<size_t>(lines.size(), 30); i-- > 0;) messages.push_back(lines[i].TextLine);
    j["messages"] = messages;
    j["focus"] = G.Pointer.Focus;
    // The belongings: filled slots with their pieces and condition, what is worn.
    const TInventory& inv = G.Player_Inventory;
    json inventory = json::array(), equipped = json::array();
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
    j["held"] = G.Held_Item ? json(G.Held_Item->Description) : json(nullptr);
    j["hunger"] = P.Hunger;
    j["thirst"] = P.Thirst;
    j["windows"] = {{"backpack", inv.Window.gui != 0}, {"equipment", G.Open_Paperdoll.has_value()}};
    j["pointer_style"] = G.Pointer.Style;
    // Text from maps and tables may hold broken UTF-8: replace rather than fail.
    return j.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}
