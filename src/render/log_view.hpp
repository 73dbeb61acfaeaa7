#pragma once
// The message log on the game screen, and the shadow frame that lifts panels
// off the background.

struct TRender_State;

// Draws the log (once a frame, on the game screen) and moves the drawn scroll
// position 4 pixels toward the requested one.
void Draw_Message_Log(TRender_State& G);

// The pointer's scrolling of the log: the wheel over the log (zone 27) by 16
// pixels a notch, the held left button on the arrows (zones 2 and 3) by 4 a frame.
void Scroll_Message_Log(TRender_State& G);

// Six black outlines 1 to 6 pixels outside the rectangle (x, y, w, h), fading
// outward from alpha 0.8; leaves the colour white and alpha 1. As everywhere in
// the game, w and h are the picture's size minus 1.
void Draw_Shadow_Frame(TRender_State& G, int x, int y, int w, int h);
