#pragma once
// The game's main font for tests that depend on real text widths.

#include "platform/embedded_fonts.hpp"
#include "platform/font.hpp"
#include "render/render_state.hpp"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

// Font_Main as the game loads it: cg.ttf at 14 pixels.
inline void Load_Main_Font(TRender_State& G) {
    for (const auto& f : platform::Embedded_Fonts())
        if (std::strcmp(f.Name, "resources/cg.ttf") == 0) G.Fonts.Font_Main = platform::Font::Load(f.Data, f.Size, 14);
    ASSERT_NE(G.Fonts.Font_Main, nullptr);
}

// Words that make a text exactly `width` pixels wide in the font, ending in a
// word of narrow letters tuned to the last pixel.
inline std::string Text_Of_Width(const platform::Font& font, int width) {
    std::string base;
    while (font.Text_Width(base + "Wander ") < width - 60) base += "Wander ";
    // Letters of different advances (odd and even ones) reach every pixel.
    for (int wide = 0; wide < 12; ++wide)
        for (int odd = 0; odd < 4; ++odd)
            for (int narrow = 0; narrow < 40; ++narrow) {
                std::string text = base + std::string(size_t(wide), 'm') + std::string(size_t(odd), 't') +
                                   std::string(size_t(narrow), 'i');
                if (font.Text_Width(text) == width) return text;
            }
    ADD_FAILURE() << "no text of exactly " << width << " pixels";
    return {};
}
