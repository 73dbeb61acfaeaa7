/*
 * Checks the embedded font table and every face at every size the game uses. The table must hold
 * each of five named faces exactly once, each with a valid sfnt signature. Every letter and digit
 * must draw ink, take room and differ from the face's missing-glyph box. The Unicode face must
 * also cover non-Latin scripts. Find looks a face up by name, Load turns it into a Font at a pixel
 * size, and Same_Picture compares a glyph against the picture returned for a code point no face
 * should have.
 */
#include "platform/embedded_fonts.hpp"
#include "platform/font.hpp"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// A linear search by name over the embedded table; it returns nullptr when the name is absent.
const platform::Embedded_File* Find(const std::string& name) {
    for (const auto& file : platform::Embedded_Fonts())
        if (name == file.Name) return &file;
    return nullptr;
}

std::shared_ptr<platform::Font> Load(const std::string& name, int pixel_size) {
    const auto* file = Find(name);
    // An unknown name returns nullptr without a failure of its own; the callers' ASSERT_TRUE
    // reports it.
    if (!file) return nullptr;
    std::string error;
    auto font = platform::Font::Load(file->Data, file->Size, pixel_size, &error);
    EXPECT_TRUE(font) << name << " at " << pixel_size << " px: " << error;
    return font;
}

bool Has_Ink(const platform::Font::Glyph& glyph) {
    return glyph.Width > 0 && glyph.Height > 0 &&
           std::any_of(glyph.Coverage.begin(), glyph.Coverage.end(), [](uint8_t c) { return c > 0; });
}

// A character the face lacks comes out as the face's missing-glyph box.
bool Same_Picture(const platform::Font::Glyph& a, const platform::Font::Glyph& b) {
    // Advance is left out of the comparison, so only the drawn picture decides whether two glyphs
    // match.
    return a.Width == b.Width && a.Height == b.Height && a.Coverage == b.Coverage;
}

// The last private-use code point, used here to fetch each face's missing-glyph box.
constexpr char32_t Never_In_A_Font = 0x10FFFD;

// Every face at every size the game asks for.
const struct {
    const char* Name;
    int Pixel_Size;
} Uses[] = {
    {"resources/cg.ttf", 14},       {"resources/cg.ttf", 12},     {"resources/unifont.ttf", 13},
    {"resources/smallfont.ttf", 8}, {"resources/celtic.ttf", 14}, {"resources/celtic.ttf", 18},
    {"resources/kelt.ttf", 19},
};

} // namespace

TEST(EmbeddedFonts, TheFiveFacesArePresentAsTrueTypeOrOpenTypeData) {
    const auto& fonts = platform::Embedded_Fonts();
    std::map<std::string, size_t> seen;
    for (const auto& file : fonts) {
        SCOPED_TRACE(file.Name);
        ++seen[file.Name];
        ASSERT_NE(file.Data, nullptr);
        // The sfnt header alone is 12 bytes; any real face is far larger.
        ASSERT_GT(file.Size, 1000u);
        const uint8_t* d = file.Data;
        // 00 01 00 00 marks TrueType outlines, "OTTO" marks CFF-based OpenType, and "true" is the
        // older Apple TrueType tag.
        const bool truetype = d[0] == 0 && d[1] == 1 && d[2] == 0 && d[3] == 0;
        const bool opentype = std::memcmp(d, "OTTO", 4) == 0;
        const bool apple = std::memcmp(d, "true", 4) == 0;
        EXPECT_TRUE(truetype || opentype || apple) << "unexpected signature";
    }
    const std::map<std::string, size_t> expected = {
        {"resources/smallfont.ttf", 1}, {"resources/celtic.ttf", 1},  {"resources/kelt.ttf", 1},
        {"resources/cg.ttf", 1},        {"resources/unifont.ttf", 1},
    };
    // Comparing whole maps catches a missing face, an extra one and a face that appears twice.
    EXPECT_EQ(seen, expected);
}

TEST(EmbeddedFonts, EveryUseLoadsAndDrawsEveryLetterAndDigit) {
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (const auto& use : Uses) {
        SCOPED_TRACE(std::string(use.Name) + " at " + std::to_string(use.Pixel_Size) + " px");
        auto font = Load(use.Name, use.Pixel_Size);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->Pixel_Size(), use.Pixel_Size);
        EXPECT_GT(font->Ascent(), 0);
        EXPECT_GE(font->Line_Height(), font->Ascent());
        // Lines keep to the rows the screens lay out for this size.
        EXPECT_LE(font->Line_Height(), use.Pixel_Size * 3 / 2 + 1);
        // A capital letter must fit within the requested pixel size.
        EXPECT_LE(font->Get_Glyph(U'H').Height, use.Pixel_Size);
        EXPECT_GT(font->Text_Width("The Ruins of Varnholm"), 0);
        // Doubling the text must make it wider, so advances are really being added up.
        EXPECT_GT(font->Text_Width("Gold 340 Gold 340"), font->Text_Width("Gold 340"));

        const auto& missing = font->Get_Glyph(Never_In_A_Font);
        for (char ch : letters) {
            const auto& glyph = font->Get_Glyph(char32_t(ch));
            EXPECT_TRUE(Has_Ink(glyph)) << "'" << ch << "' draws nothing";
            EXPECT_GT(glyph.Advance, 0) << "'" << ch << "' takes no room";
            EXPECT_FALSE(Same_Picture(glyph, missing)) << "'" << ch << "' is missing";
        }
    }
}

// Other languages draw with the Unicode face: it must hold their scripts.
TEST(EmbeddedFonts, TheUnicodeFaceCoversOtherScripts) {
    auto font = Load("resources/unifont.ttf", 13);
    ASSERT_TRUE(font);
    const auto& missing = font->Get_Glyph(Never_In_A_Font);
    const char32_t samples[] = {
        U'é',  U'ß',  U'Ł', U'ő', // Latin
        U'Ж',  U'я',              // Cyrillic
        U'Ω',  U'λ',              // Greek
        U'中', U'魔',             // Han
        U'カ', U'の',             // Kana
        U'한',                    // Hangul
        U'א',  U'ع',              // Hebrew, Arabic
    };
    for (char32_t ch : samples) {
        SCOPED_TRACE("U+" + std::to_string(uint32_t(ch)));
        const auto& glyph = font->Get_Glyph(ch);
        EXPECT_TRUE(Has_Ink(glyph));
        EXPECT_FALSE(Same_Picture(glyph, missing));
    }
    EXPECT_GT(font->Text_Width("Вы ударили тролля"), 0);
    // Eight Han characters must measure wider than their first three.
    EXPECT_GT(font->Text_Width("你击中了洞穴巨魔"), font->Text_Width("你击中"));
}
