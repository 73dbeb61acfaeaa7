/*
 * Defines the render state's constructor, which builds the pointer state, and its destructor here,
 * where Pixmap is a complete type for Mouse_Map.
 */
#include "render/render_state.hpp"

#include "platform/pixmap.hpp"

TRender_State::TRender_State(const TPlatform& p) : TPointer_State(p) {}

TRender_State::~TRender_State() = default;
