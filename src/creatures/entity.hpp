#pragma once
// TEntity: every living being on a map, the player included.

#include <array>
#include <string>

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

// Conditions the turn model looks at.
constexpr int EFFECT_PARALYZED = 4;
constexpr int EFFECT_STUNNED = 7;

struct TEntity {
    // identity
    int ID = 0;
    std::string Name;
    int Sex = 1, Origin = 0, Axiom = 0, Class = 0;
    int Alignment = 0;
    std::string Script;

    // attributes and skills (index 0 unused)
    std::array<int, 9> ATTRIBUTE{};
    std::array<int, 27> SKILL{};
    std::array<int, 9> NET_ATT{};
    std::array<int, 27> NET_SKILL{};
    int Current_Level = 1;

    // health and conditions
    int MAX_HP = 0, MAX_MP = 0, Current_HP = 0, Current_MP = 0;
    int Hunger = 1000, Thirst = 1000;
    std::array<int, 31> Effect{};
    std::array<int, 31> Effect_Level{};
    int FLAG = 0;
    int RoundsPerTurn = 1;

    // position
    int X = 0, Y = 0, Tile = 0;
    int HomeTile = 0;
    int Facing = 4;
    int Frame = 0;

    // turn model
    int Action = ACTION_IDLE;
    int ActionLastTurn = ACTION_IDLE;
    int NoiseRange = 0;

    bool Paralysed_Or_Stunned() const { return Effect[EFFECT_PARALYZED] > 0 || Effect[EFFECT_STUNNED] > 0; }
    void Set_Tile(int tile) {
        Tile = tile;
        X = tile % 100;
        Y = tile / 100;
    }
};
