/*
 * Runs one weather event at a time through the shared TWorld_State. Weather_Turn, called once a
 * world turn, starts an event via BeginEvent once NextEvent has passed. It then steps the cloud
 * darkening, the window for falling elements and the end via EventEnd, all by the turns since
 * EventStart. Add_Event_Element fills ElementList for the view, and Weather_On_Arrival moves
 * EventStart on.
 */
#include "world/weather.hpp"

#include "core/messages.hpp"
#include "world/world_state.hpp"

#include <cmath>

namespace {

// Turn offsets within an event: darken for the first 70 turns, fall from 80 up to 519, clear after
// 520, end at 601.
constexpr int DARKENING_TURNS = 70, ELEMENTS_FROM = 80, CLEARING_AT = 520, EVENT_TURNS = 600;

bool Outdoors(const TWorld_State& G) {
    return Bit_Test(G.Map.Map_Flags, MAP_OUTDOORS);
}

} // namespace

void BeginEvent(TWorld_State& G) {
    TWeather& W = G.Weather;
    const int now = G.Game_System.TGTurns;
    // A draw of 1 schedules the next event 1500 turns on; a draw of 30 schedules it 4400 turns on.
    W.NextEvent = now + 100 * G.Random.Rand(1, 30) + 1400;
    // With neither flag set, EventType keeps its previous value.
    if (Bit_Test(G.Map.Map_Flags, MAP_SNOW))
        W.EventType = G.Random.Rand(WEATHER_SNOW, WEATHER_WINTER_STORM);
    else if (Bit_Test(G.Map.Map_Flags, MAP_RAIN))
        W.EventType = G.Random.Rand(WEATHER_RAIN, WEATHER_THUNDERSTORM);
    W.EventStart = now;
    W.CloudAlpha = 0;
    static const char* const Announcements[] = {
        "",
        "Clouds are approaching. It looks like rain is imminent.",
        "A dark line of towering clouds build on the horizon. A strong thunderstorm is approaching.",
        "A cold wind blows in from the west carrying with it the scent of snow.",
        "The frigid wind brings in dark clouds. A strong winter storm is coming.",
    };
    // The range check keeps the index inside Announcements, and entry 0 is never shown.
    if (Outdoors(G) && W.EventType >= WEATHER_RAIN && W.EventType <= WEATHER_WINTER_STORM)
        Add_Message(G, Announcements[W.EventType], 6);
    static const int Elements[] = {0, 60, 150, 150, 300};
    W.num_of_elem = W.EventType >= 0 && W.EventType <= WEATHER_WINTER_STORM ? Elements[W.EventType] : 0;
}

void EventEnd(TWeather& W) {
    W.EventType = WEATHER_NONE;
    W.EventDuration = 0;
    W.IsElementsActive = 0;
    W.ElementList.clear();
}

void Add_Event_Element(TWeather& W, TRandom& random, int width, int height) {
    TWeatherElement e;
    e.Far = random.Rand(0, 1) == 1;
    const float pace = e.Far ? 0.6f : 1.0f;
    e.X = float(random.Rand(1, width));
    e.Y = float(random.Rand(-50, 0));
    switch (W.EventType) {
    case WEATHER_RAIN:
        e.Speed_Y = pace * float(random.Rand(14, 18));
        break;
    case WEATHER_THUNDERSTORM:
        // Half the thunderstorm drops start on the right edge at any height, since they move
        // leftward.
        if (random.Rand(0, 1) == 1) e.X = float(width), e.Y = float(random.Rand(-50, height));
        e.Speed_X = -pace * float(random.Rand(10, 13));
        e.Speed_Y = pace * float(random.Rand(16, 20));
        break;
    case WEATHER_SNOW:
        e.Speed_Y = pace * random.Rnd(1.0f, 2.5f);
        e.Sway = random.Rnd(0.5f, 2.0f);
        break;
    case WEATHER_WINTER_STORM:
        e.X = 0, e.Y = float(random.Rand(-50, 500));
        e.Speed_X = pace * float(random.Rand(6, 11));
        e.Speed_Y = pace * random.Rnd(1.0f, 3.0f);
        e.Sway = random.Rnd(0.5f, 2.0f);
        break;
    default:
        return;
    }
    W.ElementList.push_back(e);
}

void Weather_Turn(TWorld_State& G) {
    TWeather& W = G.Weather;
    const int now = G.Game_System.TGTurns;
    // The comparison is strict, so the event starts on the first turn after NextEvent.
    if (W.NextEvent < now) BeginEvent(G);
    W.IsElementsActive = 0;
    if (W.EventType == WEATHER_NONE) {
        W.Cloud_darkener = 0;
        return;
    }
    W.EventDuration = now - W.EventStart;
    const int d = W.EventDuration;
    if (d >= ELEMENTS_FROM && d < CLEARING_AT) W.IsElementsActive = 1;
    // Starting from 0, seventy turns of darkening reach -70. From d 521 it brightens by one a
    // turn, back to 0 by d 590, before the end at 601.
    if (d < DARKENING_TURNS) W.Cloud_darkener -= 1;
    if (d > CLEARING_AT && W.Cloud_darkener < 0) W.Cloud_darkener += 1;
    // Shown only on a turn where d is exactly 520.
    if (d == CLEARING_AT && Outdoors(G)) Add_Message(G, "The clouds are beginning to clear.", 6);
    if (d > EVENT_TURNS) EventEnd(W);
}

void Weather_On_Arrival(TWorld_State& G) {
    TWeather& W = G.Weather;
    const int d = G.Game_System.TGTurns - W.EventStart;
    const int flags = G.Map.Map_Flags;
    // An event 1 to 514 turns old is moved to 515 turns old, five turns short of CLEARING_AT.
    if (W.EventType != WEATHER_NONE && d >= 1 && d <= 514 && Bit_Test(flags, MAP_OUTDOORS) &&
        !Bit_Test(flags, MAP_RAIN) && !Bit_Test(flags, MAP_SNOW))
        W.EventStart = G.Game_System.TGTurns - 515;
}
