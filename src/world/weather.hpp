#pragma once
// The weather over the outdoor maps: one event at a time (rain, a
// thunderstorm, snow or a winter storm), its course turn by turn, and the
// falling drops and flakes the view draws.

#include <array>
#include <vector>

class TRandom;
struct TWorld_State;

constexpr int WEATHER_NONE = 0, WEATHER_RAIN = 1, WEATHER_THUNDERSTORM = 2, WEATHER_SNOW = 3, WEATHER_WINTER_STORM = 4;

// One falling drop or flake, in screen pixels.
struct TWeatherElement {
    float X = 0, Y = 0;
    float Speed_X = 0, Speed_Y = 0;
    bool Far = false; // the far layer falls more slowly
    float Sway = 0;   // snow: how far it swings from side to side
};

struct TWeather {
    std::vector<TWeatherElement> ElementList;
    int EventType = WEATHER_NONE;
    int EventDuration = 0;  // turns since the event began
    int EventStart = 0;     // the turn it began
    int NextEvent = 0;      // the turn the next one begins
    int Cloud_darkener = 0; // 0 or negative: added to every tile's colour
    float CloudAlpha = 0;   // fade-in of the drawing, 0 to 1
    int num_of_elem = 0;    // elements kept on screen
    int IsElementsActive = 0;
    int TriggerLightning = 0;
    std::array<int, 5> LightningPulse{};
    int Lightning = 0; // 0 or 255 this frame
};

// A new event: the next one's turn, the kind the map's weather flags allow
// (the previous kind elsewhere), its announcement outdoors.
void BeginEvent(TWorld_State& G);
void EventEnd(TWeather& W);
// One more element of the current kind, in a view `width` x `height` pixels.
void Add_Event_Element(TWeather& W, TRandom& random, int width, int height);
// The event's course for one world turn: the sky darkening and clearing, the
// elements falling from turn 80 to 519, the end after turn 600.
void Weather_Turn(TWorld_State& G);
// A map with sky but no weather of its own: an event that is still coming is
// put past its falling part (after a map is loaded).
void Weather_On_Arrival(TWorld_State& G);
