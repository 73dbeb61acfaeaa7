#pragma once
// The seam: how a rule reaches a feature that lives above it (asking the
// player, the end of a frame, load progress, scripts, windows, the turn
// cycle) or one that is not built yet. Declared here, at the bottom; the game
// installs its implementation when it assembles its state. Every call has a
// default that does nothing and answers "not done", so a feature that does not
// exist yet is a no-op in this one place, and the lower layers' tests run
// without the rest of the game.

#include <array>
#include <memory>
#include <string>
#include <vector>

struct TEntity;
struct TTInfo;
struct TItem;

// The windows over the map.
enum class TWindow { Backpack, Paperdoll, Stats, SpellBook, Mixer, Container };
inline constexpr TWindow All_Windows[] = {TWindow::Backpack,  TWindow::Paperdoll, TWindow::Stats,
                                          TWindow::SpellBook, TWindow::Mixer,     TWindow::Container};

class TSeam {
  public:
    virtual ~TSeam();

    // A command reached a feature that does not exist yet: the game says so
    // in one line, so that a player can tell that nothing happened (a quick
    // save that did not happen must not look like one that did).
    virtual void Not_Available(const std::string& feature);

    // --- the frame and the player
    // Ends a frame of a screen that runs a loop of its own.
    virtual void Xflip();
    // One step of a long piece of work the player waits for (loading a map).
    virtual void Load_Progress();
    // A question in the message window: 1 first button, 2 second, 0 Escape.
    virtual int Message_Box(const std::string& text, const std::string& first, const std::string& second);
    // The player is about to step onto a plate whose trap he has found: true to go on.
    virtual bool Confirm_Trap_Step(int tile);
    // Forgets the pointer's click, so that a click that started something does not act again.
    virtual void Clear_Pointer();

    // --- the turn cycle and the maps
    // Ends one round of the side whose phase it is.
    virtual void End_Round();
    // Advances the world by n turns.
    virtual void World_Turn(int n);
    // The player's look at the surroundings after a round, and the
    // hide-in-shadows re-check.
    virtual void AreaCheck();
    virtual void Check_Hide_In_Shadows();
    // The player walks off the map: edge 1 north, 2 east, 3 south, 4 west.
    virtual void Map_Transition(int edge);
    // Runs a script line (the map script language); mode as the caller gives it.
    virtual int Run_Script(const std::string& script, int tile, int slot, int interactive);

    // --- script keywords of features not built yet: trade, temple, trainer
    // and inn services, books, notes and narratives, scripted map events,
    // traps, kegs, doors, portcullises, levers and zappers, screen fades and
    // pictures, the quest journal's news of a stage, recipes, the text entry,
    // the final score and the drama cue. The script
    // interpreter lists them in one table (scripts/feature_keywords.cpp) and
    // hands each here with its arguments already read; a feature that is
    // built answers its own keyword. 1: the script goes on; 0: it stops.
    struct TScript_Call {
        std::string Keyword;
        std::vector<std::string> Text; // each argument as written (groups exact, words lower-cased)
        std::vector<int> Number;       // each argument read as a number
        int Tile = 0, Slot = 0, Interactive = 0;
    };
    virtual int Script_Feature(const TScript_Call& call);

    // --- sounds and effects on the map
    // A sound effect of the sound folder by name ("sfx_key_punch").
    virtual void Play_Sound(const std::string& name);
    virtual void Sound_At(const std::string& name, int tile);
    virtual void Deny_Sound();
    virtual void Footstep(int slot);
    virtual void Create_FX(const std::string& name, int tile, int variant);
    virtual void Screen_FX(int kind, int x, int y);
    virtual void Spring_Trap(const std::shared_ptr<TTInfo>& object, TEntity& victim);
    virtual void Open_Door(int tile);
    virtual void Catch_Disease(int disease);
    // Explosions and harm to map objects.
    virtual void Flask_Burst(int tile, int kind, int strength);
    // by_player: the blast counts as the player's deed (kills, crimes);
    // a creature's spell passes false.
    virtual void Blast(int tile, int power, bool by_player = true);
    virtual void Damage_Object(TTInfo& object, int amount, int damage_type);
    // Charts the area around the player: kind 0 after a step, 1..6 the
    // revealing pass of the spell at that strength.
    virtual void Chart_Area(int kind);
    // Whether weather reaches the tile (an outdoor map, weather under way, no roof).
    virtual bool Tile_Is_Exposed(int tile);
    virtual void Tile_Seed(int tile);

    // --- windows
    virtual bool Window_Open(TWindow w);
    virtual bool Any_Window_Open();
    virtual int Toggle_Window(TWindow w);
    virtual int Close_Window(TWindow w);

    // --- the belongings
    virtual void Update_Player_Overlays();
    // How many, from 0 to max (0 when cancelled); mode 3 torches, 4 part of a stack.
    virtual int Quantity_Dialog(const std::string& name, int max, int price, int mode);

    // --- the player's numbers, light and health
    virtual void Update_Stats();
    virtual void Gain_Experience(int xp);
    virtual void TorchOn();
    virtual void TorchOff();
    virtual void Learn_Everything();
    // A condition (1 to 30) starting or ending on the player, with its words,
    // sounds and lights.
    virtual void Apply_Effect(int i, int level, int turns);
    virtual void Remove_Effect(int i);

    // --- fighting
    // A missile of the named picture flies from one tile to another for the
    // owner's running attack and sets its ActionStage to 10 when it lands.
    // False when nothing flies (no missiles yet, one tile, off the screen):
    // the attack then lands at once.
    virtual bool Launch_Projectile(int from, int to, const std::string& image, TEntity& owner);
    virtual void Trigger_Combat_Music();
    // An event the challenges listen to (a blow landed, a kill, ...).
    virtual void Challenge_Event(int n);
    // The heartbeat loop at this volume (0 to 1) and rate; volume 0 stops it.
    virtual void Heartbeat(float volume, float rate);

    // --- actions on the map
    virtual int Use_Object(int tile);
    virtual int Place_Object(int kind, int tile);
    virtual int Start_Conversation(TEntity& who);
    virtual int Cast_Spell(const std::string& spell, int level, int slot);
    // One tick of a running cast (the CAST action), t ticks after it began.
    virtual void Casting_Step(TEntity& caster, int t);

    // --- screens, travel and saved games
    virtual int Open_Quest_Journal(int page);
    virtual int Start_Camping();
    virtual int Quick_Travel(int destination);
    virtual int Level_Up_Editor();
    virtual int Save_Game(int slot);
    virtual int Load_Game();

    // --- the world's clock
    // The day or night ambience of the map is chosen again (dusk and dawn).
    virtual void Update_Atmosphere_Sound();
    // Action n of the object on this tile (2: a night light comes on).
    virtual void Object_Action(int tile, int action);
    // Scripted map event n (a timer of the quest table ran out).
    virtual void Map_Event(int n);

    // --- saved games
    // A rule of the chosen game rules is asked before an action ("save",
    // "load"); 0 forbids it. Every action is allowed until the rules exist.
    virtual int Rule_Check(const std::string& action);

    // --- texts of other features
    virtual std::string Lock_Text(int level);
    virtual std::string Trap_Name(int kind);
    virtual std::string Quick_Travel_Name(int destination);
    // The MaxVal of a spell of the spell table by name, for the god-mode rating; 0 when unknown.
    virtual float Spell_MaxVal(const std::string& spell);

    // --- features that draw into the game screen or listen to it
    // The open windows over the map after the backpack and the equipment
    // window (the map view draws those two): statistics, container, spell
    // book and alchemy mixer, in that order.
    virtual bool Draw_Windows(); // true when it drew something
    // The quick-travel destinations in the automap box (GUI_Mode bit 4).
    virtual bool Draw_Quick_Travel_List(); // true when it drew something
    // The description of the inventory or equipment slot under the pointer.
    virtual bool Draw_Item_Description(); // true when it drew something
    // The visual effects, projectiles, particles and floating numbers that
    // belong to a tile, drawn in the object pass after the tile's object decal;
    // (x, y) is the tile's drawing position.
    virtual void Draw_Tile_Effects(int tile, float x, float y);
    // A placed sound source (slot 1 to 19) should play at this volume (0 to 1)
    // and pan (-1 left to 1 right); called once a frame per slot in view.
    // Whether anything listens to the placed sound sources at all.
    virtual bool Ambient_Sound_Wanted();
    virtual void Ambient_Sound(int slot, float volume, float pan);
};
