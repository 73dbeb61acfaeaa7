#pragma once
// TEntity: every living being on a map, the player included. Fields keep the
// names the rest of the game uses; arrays are indexed from 1 (index 0 unused)
// unless a comment says otherwise.

#include "world/tiles.hpp"

#include <array>
#include <memory>
#include <string>

struct TCreatures_State;
struct TTInfo;
struct TSpell;

// Action codes, shared by the player and every creature.
enum TAction : int {
    ACTION_DEATH = 0,
    ACTION_IDLE = 1,
    ACTION_WALK = 2,
    ACTION_MELEE = 3,
    ACTION_RANGED = 4,
    ACTION_BOW = 5,
    ACTION_HIT = 6,
    ACTION_CAST = 7,
    ACTION_WAND = 8,
    ACTION_HELD = 9,
    ACTION_FROZEN = 10,
    ACTION_STUNNED = 11,
    ACTION_BASH = 12,
    ACTION_CAMPING = 13,
    ACTION_DYING = 14,
    ACTION_RETREAT = 15,
    ACTION_SWAP = 16,
};

// Conditions (Effect and Effect_Level indexes).
constexpr int EFFECT_CHAMELEON = 1;
constexpr int EFFECT_CHARMED = 2; // the player: protection from curses
constexpr int EFFECT_ENTANGLED = 3;
constexpr int EFFECT_PARALYZED = 4;
constexpr int EFFECT_POISONED = 5;
constexpr int EFFECT_SCARED = 6;
constexpr int EFFECT_STUNNED = 7;
constexpr int EFFECT_TRIPPED = 8; // off-balance
constexpr int EFFECT_DENSENIM = 9;
constexpr int EFFECT_ENCHANT = 10;
constexpr int EFFECT_CATEYES = 11;
constexpr int EFFECT_HASTE = 14;
constexpr int EFFECT_INVISIBLE = 16;
constexpr int EFFECT_ENKINDLE = 22;
constexpr int EFFECT_PREDATOR = 24;
constexpr int EFFECT_BLIND = 28;
constexpr int EFFECT_COUNT = 30;

// Entity FLAG bits with a meaning for movement and the creature table.
constexpr int EFLAG_BLOODBOIL = 9;        // player: the Bloodboil disease
constexpr int EFLAG_OVERBURDENED = 17;    // player: cannot move
constexpr int EFLAG_OPENS_DOORS = 19;     // creature: opens unlocked doors in its way (player: silent)
constexpr int EFLAG_IGNORES_TERRAIN = 20; // creature: crosses water and impassable floors, never splashes
constexpr int EFLAG_HEARD_PLAYER = 21;    // creature: heard the player this turn
constexpr int EFLAG_GOING_HOME = 22;      // creature: walking back home

// The player's FLAG bits the fighting rules set and read.
constexpr int PFLAG_CONCUSSION = 3;
constexpr int PFLAG_HIDDEN = 18;           // hidden in shadow
constexpr int PFLAG_ATTACKING_OBJECT = 29; // the running attack is aimed at a map object
constexpr int PFLAG_AGGRESSION = 30;       // attacked a peaceful being this round

// Light bit of a burning torch in the player's hand.
constexpr int LIGHT_TORCH = 1;

// Mobility values.
constexpr int MOBILITY_NEVER = 0;   // never moves and is never a target
constexpr int MOBILITY_WALKS = 1;   // walks about
constexpr int MOBILITY_STAYS = 2;   // stays put
constexpr int MOBILITY_FOLLOWS = 3; // follows the player

// Creature kinds are 1..199: one Creature_Images slot each.
constexpr int CREATURE_KIND_MIN = 1;
constexpr int CREATURE_KIND_MAX = 199;

// Entities are shared: a creature that leaves the map's list lives on while
// a target, a missile or a running loop still holds it.
struct TEntity : std::enable_shared_from_this<TEntity> {
    // --- identity and character
    int ID = 0; // creature kind (the player's is 0)
    std::string Name;
    int Sex = 1, Origin = 0, Axiom = 0, Class = 0;
    int Alignment = 0; // 0 hostile to everyone, 1 friendly, 2 hostile to the player only
    int Species = 0;
    int Portrait = 0;
    std::string DNA; // the player's travel record
    std::string Script;

    // --- attributes, skills and progression
    std::array<int, 9> ATTRIBUTE{};
    std::array<int, 27> SKILL{};
    std::array<int, 9> NET_ATT{};
    std::array<int, 27> NET_SKILL{};
    int Available_Attribute_Points = 0;
    int Available_Skill_Points = 0;
    int Current_XP = 0;
    int Current_Level = 1;
    int Current_XP_Tier = 0, Next_XP_Tier = 0;
    int Award_XP = 0;
    int SkillFeat = 0;
    int SFT_BLOW = 0, SFT_CLEAVE = 0, SFT_RIPOSTE = 0, SFT_DSTRIKE = 0, SFT_FOCUS = 0, SFT_VOLLEY = 0, SFT_FURY = 0;

    // --- health, magic and survival
    int GROSS_HP = 0, GROSS_MP = 0;
    int MAX_HP = 0, MAX_MP = 0, Current_HP = 0, Current_MP = 0;
    int Hunger = 1000, Thirst = 1000;
    float Current_Weight = 0.0f, Maximum_Weight = 0.0f;
    std::array<int, EFFECT_COUNT + 1> Effect{};       // turns left of each condition
    std::array<int, EFFECT_COUNT + 1> Effect_Level{}; // strength of each active condition
    int FLAG = 0;
    int RoundsPerTurn = 1;

    // --- combat numbers
    int BASE_DAMAGE = 0, NET_DAMAGE = 0, BONUS_DAMAGE = 0;
    int BASE_TOHIT = 0, NET_TOHIT = 0;
    int BASE_AR = 0, NET_AR = 0;
    int DamageRed = 0;
    int NET_ELM_RESIST = 0, NET_TOX_RESIST = 0, NET_MAG_RESIST = 0, NET_DIS_RESIST = 0;
    float Mean_Weapon_Wear = 0.0f, Mean_Armor_Wear = 0.0f;
    int AttackMethod = 0;
    int Attack_Damage_Type = 0;
    int Range = 0;
    int Ability = 0;
    int NPC_Vulnerability = 0, NPC_Resistance = 0, NPC_Immunity = 0;
    int NPC_ProjectileType = 0;
    int BloodType = 0;

    // --- magic
    std::array<std::string, 11> Readied_Spell{}; // quick-spell slots 1..10
    std::array<int, 11> Readied_Spell_Level{};
    std::shared_ptr<TSpell> Casting_Spell; // the spell being cast, or none
    std::array<int, 7> Portal_Tile{};      // portal destinations 1..6
    std::array<std::string, 7> Portal_MapFile{};
    std::array<std::string, 7> Portal_MapName{};

    // --- position and movement
    int X = 0, Y = 0, Tile = 0;
    int IsYOdd = 0;
    int HomeTile = 0;
    std::array<int, 9> AreaTile{}; // own tile (index 0), then directions 1..8; 0 = closed
    int Facing = 4;
    int Travel_Dir = 0; // direction of the step in progress
    int RevDir = 0;     // reverse of the last step's direction
    int ToX = 0, ToY = 0;
    float Ent_Slide_X = 0.0f, Ent_Slide_Y = 0.0f;
    int Pixel_X = 0, Pixel_Y = 0;
    int Mobility = 0;
    float MoveSpeed = 0.0f; // slide pixels per frame
    int Dist_To_Player = 0;
    int Event_Point = 0;

    // --- sprite, animation and sound
    std::string Sprite; // sheet name without ".png"; empty = no picture
    int Directions = 0;
    int FrameCount = 0;
    int XoFF = 0, YoFF = 0; // cell size beyond 64 x 64
    int Frame = 0;
    int AnimRate = 0; // 60 Hz ticks per walking frame
    int TurnRate = 0;
    int StepSFX = 0;
    std::string SND_IDLE, SND_WALK, SND_ATTACK, SND_HURT, SND_DIE;

    // --- light
    int Light = 0;
    float Light_Falloff = 0.0f;
    int LightR = 0, LightG = 0, LightB = 0;
    int BaseLum = 0;

    // --- action and behaviour
    int Action = ACTION_IDLE;
    int ActionStage = 0;
    int ActionTime = 0;
    int ActionLastTurn = ACTION_IDLE;
    int NoiseRange = 0;
    std::weak_ptr<TEntity> Target_Entity;
    std::weak_ptr<TTInfo> Target_Object;
    int Target_Tile = 0;
    int Target_Range = 0;
    int IsTargeted = 0;
    int SightAbility = 0;
    int FleeCond = 0;
    int LoseInterest = 0;
    int FLAG_SCRAMBLE = 0;
    int FLAG_BONUS_R1 = 0, FLAG_BONUS_R2 = 0, FLAG_BONUS_R3 = 0, FLAG_BONUS_R4 = 0;

    // --- life cycle
    // A fresh entity: numbers 0, strings empty, no references, RoundsPerTurn 1.
    static TEntity New() { return TEntity(); }
    // Lets go of the entity's strings, arrays and references.
    void Delete() { *this = TEntity(); }

    // --- small helpers
    // The net skill s (1 to 26); 0 for a number outside the table (from data).
    int Net_Skill(int s) const { return s >= 1 && s < int(NET_SKILL.size()) ? NET_SKILL[size_t(s)] : 0; }
    bool Paralysed_Or_Stunned() const { return Effect[EFFECT_PARALYZED] > 0 || Effect[EFFECT_STUNNED] > 0; }
    bool Has_Flag(int bit) const { return Bit_Test(FLAG, bit); }
    void Set_Flag(int bit) { FLAG = Bit_Set(FLAG, bit); }
    void Clear_Flag(int bit) { FLAG = Bit_Clear(FLAG, bit); }
    // Places the entity on a tile: X, Y, IsYOdd and Tile (the tile's flags are untouched).
    void Set_Tile(int tile) {
        Tile = tile;
        X = tile % MAP_COLUMNS;
        Y = tile / MAP_COLUMNS;
        IsYOdd = Y % 2;
    }
    bool Is_Large() const { return XoFF > 32; }
    // The terrain flag handed to TTile::ClearToMove.
    int Terrain_Flag() const { return Has_Flag(EFLAG_IGNORES_TERRAIN) ? 1 : 0; }

    // --- movement (movement.cpp, line_blocked.cpp, player_step.cpp)
    // AreaTile: own tile, then the eight neighbours, with the map-border guards.
    void UpdateZones();
    // Turns to face a tile.
    void Face(int tile);
    // Starts a step in direction 1..8, no checks (a closed AreaTile does nothing). 1 when started.
    int Approved_To_Walk(TCreatures_State& G, int dir);
    // One greedy step toward a tile. 1 when a step was started.
    int FindPath(TCreatures_State& G, int target);
    // One step toward or away from a tile. follower: the follower step, which
    // also moves a creature of Mobility 3.
    int MoveTowards(TCreatures_State& G, int tile, bool follower = false);
    int MoveAway(TCreatures_State& G, int tile);
    int MoveRandom(TCreatures_State& G);
    int Move_From_Fire(TCreatures_State& G);
    // The player's walking step in direction 1..8.
    int Player_Step(TCreatures_State& G, int dir);

    // Whether a large creature fits on tile t: 1 when none of its four
    // diagonal neighbours has a barrier (a neighbour outside the grid counts as one).
    static int Room_For_Large_Creature(const TMap_Tiles& tiles, int t);
    // Whether walls stand between two tiles: mode 0 for sight and attacks
    // (Barrier 1 and 2 block), any other mode: every barrier blocks.
    static int Line_Blocked(const TMap_Tiles& tiles, int from, int to, int mode);
};

// The level the player's experience entitles him to (experience.cpp); above
// Current_Level while levels wait to be taken.
int Virtual_Level(const TEntity& player);
