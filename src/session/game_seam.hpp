#pragma once
// The game's side of the seam: the features above the rules that exist,
// installed into every TGame. What is not overridden here does not exist yet
// and keeps the seam's default, which does nothing.

#include "core/seam.hpp"

struct TGame;

class TGame_Seam final : public TSeam {
  public:
    explicit TGame_Seam(TGame& g) : G(g) {}

    void Not_Available(const std::string& feature) override;
    void Xflip() override;
    void Load_Progress() override;
    int Message_Box(const std::string& text, const std::string& first, const std::string& second) override;

    void End_Round() override;
    void World_Turn(int n) override;
    void Map_Transition(int edge) override;

    void Play_Sound(const std::string& name) override;

    void AreaCheck() override;
    void Check_Hide_In_Shadows() override;
    void Update_Stats() override;
    void Gain_Experience(int xp) override;
    void Apply_Effect(int i, int level, int turns) override;
    void Remove_Effect(int i) override;
    int Run_Script(const std::string& script, int tile, int slot, int interactive) override;
    int Quantity_Dialog(const std::string& name, int max, int price, int mode) override;
    void TorchOn() override;
    void TorchOff() override;
    void Deny_Sound() override;
    void Heartbeat(float volume, float rate) override;

    bool Window_Open(TWindow w) override;
    bool Any_Window_Open() override;

    void Update_Player_Overlays() override;

    int Start_Conversation(TEntity& who) override;
    int Open_Quest_Journal(int page) override;
    int Save_Game(int quick) override;
    int Load_Game() override;

    float Spell_MaxVal(const std::string& spell) override;
    bool Tile_Is_Exposed(int tile) override;
    int Cast_Spell(const std::string& spell, int level, int slot) override;
    void Casting_Step(TEntity& caster, int t) override;

  private:
    TGame& G;
};
