/*
 * Tests platform::Font by loading DejaVu Sans from the usual system path at 14 px, and skips the
 * fixture's tests when that file is absent. The tests check metrics, cached glyph bitmaps, widths
 * built from advances plus pair kerning, rejection of bad font data, and Utf8_Next, which decodes
 * one code point at a time and moves a position forward.
 */
#include "platform/font.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace platform;

namespace {

class Font_Test : public testing::Test {
  protected:
    void SetUp() override {
        std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        Data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A skip inside SetUp also skips the test body, so the body never touches a null Face.
        if (Data.empty()) GTEST_SKIP() << "DejaVu Sans is not installed";
        std::string error;
        Face = Font::Load(Data.data(), Data.size(), 14, &error);
        ASSERT_TRUE(Face) << error;
    }
    // Kept as a fixture member so the same bytes can be loaded again at another size.
    std::vector<uint8_t> Data;
    std::shared_ptr<Font> Face;
};

bool Any_Ink(const Font::Glyph& g) {
    for (uint8_t c : g.Coverage)
        if (c) return true;
    return false;
}

} // namespace

TEST_F(Font_Test, MetricsAndGlyphs) {
    EXPECT_EQ(Face->Pixel_Size(), 14);
    EXPECT_GE(Face->Ascent(), 10);
    EXPECT_GE(Face->Line_Height(), 14);
    EXPECT_LE(Face->Line_Height(), 20);

    const Font::Glyph& a = Face->Get_Glyph('A');
    EXPECT_GT(a.Width, 0);
    EXPECT_GT(a.Height, 0);
    // Coverage holds one byte per pixel, Width times Height in all.
    EXPECT_EQ(a.Coverage.size(), size_t(a.Width) * a.Height);
    EXPECT_TRUE(Any_Ink(a));
    EXPECT_GT(a.Top, 0);
    EXPECT_LE(a.Top, Face->Ascent());
    // Get_Glyph returns a reference to a cached entry, so asking for the same character twice
    // yields the same object.
    EXPECT_EQ(&a, &Face->Get_Glyph('A')); // cached: the canvas keeps its atlas slot on it

    const Font::Glyph& space = Face->Get_Glyph(' ');
    // A space has no bitmap, yet it still moves the pen forward.
    EXPECT_EQ(space.Width * space.Height, 0);
    EXPECT_GT(space.Advance, 0);
    EXPECT_EQ(Face->Get_Glyph('\n').Advance, 0);

    const Font::Glyph& g = Face->Get_Glyph('g'); // a descender reaches below the baseline
    // Top measures the height above the baseline, so a Height greater than Top means part of the
    // glyph lies below it.
    EXPECT_GT(g.Height, g.Top);

    // A character the face lacks gives its missing-glyph box.
    const Font::Glyph& missing = Face->Get_Glyph(U'\U000E0100');
    EXPECT_TRUE(Any_Ink(missing));
    EXPECT_GT(missing.Advance, 0);
    const Font::Glyph& other = Face->Get_Glyph(U'\u0416'); // Cyrillic, in the face
    EXPECT_TRUE(Any_Ink(other));
}

TEST_F(Font_Test, WidthIsTheSumOfAdvancesAndKerning) {
    EXPECT_EQ(Face->Text_Width(""), 0);
    EXPECT_EQ(Face->Text_Width("i"), Face->Get_Glyph('i').Advance);
    // DejaVu Sans kerns "AV" and "To" tighter than their advances.
    int av = Face->Get_Glyph('A').Advance + Face->Get_Glyph('V').Advance;
    EXPECT_LT(Face->Kerning('A', 'V'), 0);
    EXPECT_EQ(Face->Text_Width("AV"), av + Face->Kerning('A', 'V'));
    // Four letters mean three adjacent pairs, AV, VA and AV, so AV kerning counts twice and VA
    // kerning once.
    EXPECT_EQ(Face->Text_Width("AVAV"), 2 * av + 2 * Face->Kerning('A', 'V') + Face->Kerning('V', 'A'));
    EXPECT_EQ(Face->Kerning('l', 'l'), 0);
    // Outside ASCII the pairs are asked of the face directly.
    EXPECT_EQ(Face->Text_Width("\xC3\xA9\xC3\xA9"), 2 * Face->Get_Glyph(U'\u00E9').Advance + Face->Kerning(0xE9, 0xE9));
    // A wider size gives wider text.
    auto big = Font::Load(Data.data(), Data.size(), 28);
    ASSERT_TRUE(big);
    EXPECT_GT(big->Text_Width("Hello"), Face->Text_Width("Hello"));
    // Each loaded font gets its own Id, even when the data is the same.
    EXPECT_NE(big->Id(), Face->Id());
}

TEST(Font, BadDataIsRefused) {
    std::string error;
    EXPECT_FALSE(Font::Load(nullptr, 0, 14, &error));
    EXPECT_FALSE(error.empty());
    const uint8_t junk[64] = {1, 2, 3};
    error.clear();
    EXPECT_FALSE(Font::Load(junk, sizeof junk, 14, &error));
    EXPECT_FALSE(error.empty());
    // A pixel size of 0 is refused even when the data would otherwise be checked.
    EXPECT_FALSE(Font::Load(junk, sizeof junk, 0));
}

TEST(Utf8, DecodesAndReplacesBadBytes) {
    struct Case {
        std::string Text;
        std::vector<char32_t> Want;
    };
    const Case cases[] = {
        {"Az", {'A', 'z'}},
        {"\xC3\xA9", {0xE9}},
        {"\xE2\x82\xAC!", {0x20AC, '!'}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xFF"
         "a",
         {0xFFFD, 'a'}},        // not a lead byte
        {"\xE2\x82", {0xFFFD}}, // truncated at the end
        {"\xE2"
         "a",
         {0xFFFD, 'a'}},                // broken: the next byte is read again
        {"\xC0\x80", {0xFFFD}},         // overlong
        {"\xED\xA0\x80", {0xFFFD}},     // a surrogate
        {"\xF4\x90\x80\x80", {0xFFFD}}, // beyond U+10FFFF
        {"\x80", {0xFFFD}},             // a lone continuation byte
    };
    for (const Case& c : cases) {
        std::vector<char32_t> got;
        // The loop asserts progress at every step, so a decoder that failed to move past a bad
        // byte could not spin forever.
        for (size_t pos = 0; pos < c.Text.size();) {
            size_t before = pos;
            got.push_back(Utf8_Next(c.Text, pos));
            ASSERT_GT(pos, before) << "no progress";
        }
        EXPECT_EQ(got, c.Want) << testing::PrintToString(c.Text);
    }
    size_t end = 2;
    // At the end of the text the decoder returns 0 and leaves the position where it is.
    EXPECT_EQ(Utf8_Next("ab", end), 0u);
    EXPECT_EQ(end, 2u);
}
