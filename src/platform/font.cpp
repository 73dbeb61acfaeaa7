/*
 * Loads a font from memory with FreeType at one pixel size, then renders glyphs into 0..255
 * coverage bitmaps and measures text. Load sets up the library, the face and the rounded metrics,
 * and gives each font an id from a shared counter. Get_Glyph renders through Impl::Render on first
 * request and caches the result: codes below 128 go in a fixed array, all others in a map. Kerning
 * reads a 96 x 96 table for printable ASCII, built on first use, and asks FreeType for every other
 * pair. Text_Width decodes UTF-8 with Utf8_Next and adds advances and kerning; these caches are
 * filled from const methods through P.
 */
#include "platform/font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <atomic>
#include <unordered_map>

namespace platform {

namespace {

// Starts at 1, so no loaded font is ever given the id 0; being atomic, fonts loaded at the same
// time still get distinct ids.
std::atomic<uint64_t> Next_Font_Id{1};

// Kerning between the printable ASCII characters is asked for on every pair
// of every measured text, so it is kept in a table.
constexpr int Kern_First = 32;
// Covers codes 32 through 127, so the table holds 96 * 96 = 9216 one-byte entries.
constexpr int Kern_Count = 96;

// FreeType positions are 26.6 fixed point, 64 units to a pixel; adding 32 before the shift rounds
// to the nearest pixel, so 96 (1.5 px) gives 2 and 95 gives 1.
int Whole_Pixels(FT_Pos v) {
    return int((v + 32) >> 6);
}

} // namespace

struct Font::Impl {
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
    int Size = 0;
    int Ascent = 0;
    int Line_Height = 0;
    bool Has_Kerning = false;
    uint64_t Id = 0;
    // Indexed directly by code; an entry stays null until that character is first asked for.
    std::array<std::unique_ptr<Glyph>, 128> Ascii;
    std::unordered_map<char32_t, std::unique_ptr<Glyph>> Others;
    std::vector<int8_t> Ascii_Kerning; // Kern_Count squared, made on first use

    // Each face belongs to its library, so the face is released first.
    ~Impl() {
        if (Face) FT_Done_Face(Face);
        if (Library) FT_Done_FreeType(Library);
    }

    // Always returns a glyph; any failure yields one with zero size, or with only an advance.
    std::unique_ptr<Glyph> Render(char32_t ch) const {
        auto glyph = std::make_unique<Glyph>();
        // Control characters take no room and draw nothing.
        if (ch < 32) return glyph;
        FT_UInt index = FT_Get_Char_Index(Face, ch);
        if (FT_Load_Glyph(Face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
            // Fall back to the missing-glyph box, then to nothing.
            if (index == 0 || FT_Load_Glyph(Face, 0, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return glyph;
        }
        FT_GlyphSlot slot = Face->glyph;
        glyph->Advance = Whole_Pixels(slot->advance.x);
        const FT_Bitmap& bitmap = slot->bitmap;
        // A space, for example, keeps its advance but has no bitmap.
        if (bitmap.width == 0 || bitmap.rows == 0 || !bitmap.buffer) return glyph;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return glyph;
        glyph->Width = int(bitmap.width);
        glyph->Height = int(bitmap.rows);
        glyph->Left = slot->bitmap_left;
        glyph->Top = slot->bitmap_top;
        glyph->Coverage.resize(size_t(glyph->Width) * glyph->Height);
        // Grey bitmaps usually have 256 levels and are copied as they are; with num_grays 5,
        // levels is 4 and a value of 2 becomes 2 * 255 / 4 = 127.
        const int levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
        for (int y = 0; y < glyph->Height; ++y) {
            // A bitmap's pitch may be negative; the signed offset keeps that direction.
            const unsigned char* row = bitmap.buffer + ptrdiff_t(y) * bitmap.pitch;
            uint8_t* out = &glyph->Coverage[size_t(y) * glyph->Width];
            for (int x = 0; x < glyph->Width; ++x) {
                if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                    out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                else
                    out[x] = levels == 255 ? row[x] : uint8_t(row[x] * 255 / levels);
            }
        }
        return glyph;
    }

    // Gives 0 when either character has no glyph in the face or the query fails.
    int Pair_Kerning(char32_t left, char32_t right) const {
        FT_UInt l = FT_Get_Char_Index(Face, left);
        FT_UInt r = FT_Get_Char_Index(Face, right);
        if (l == 0 || r == 0) return 0;
        FT_Vector delta{};
        // Unfitted: FreeType's default mode shrinks kerning at small sizes to
        // nothing, and our sizes are all small.
        if (FT_Get_Kerning(Face, l, r, FT_KERNING_UNFITTED, &delta) != 0) return 0;
        return Whole_Pixels(delta.x);
    }
};

Font::Font() : P(std::make_unique<Impl>()) {}
Font::~Font() = default;

// error is written only on failure; a half-built font is freed when its shared_ptr goes out of
// scope, and Impl's destructor releases whatever was made.
std::shared_ptr<Font> Font::Load(const uint8_t* data, size_t size, int pixel_size, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<Font> {
        if (error) *error = why;
        return nullptr;
    };
    if (!data || size == 0) return fail("the font data is empty");
    if (pixel_size < 1 || pixel_size > 512) return fail("font pixel size out of range: " + std::to_string(pixel_size));
    // The constructor is private, so make_shared cannot reach it.
    std::shared_ptr<Font> font(new Font());
    Impl& p = *font->P;
    if (FT_Init_FreeType(&p.Library) != 0) return fail("FreeType cannot start");
    if (FT_New_Memory_Face(p.Library, data, FT_Long(size), 0, &p.Face) != 0)
        return fail("the font data is not a font FreeType can read");
    if (FT_Set_Pixel_Sizes(p.Face, 0, FT_UInt(pixel_size)) != 0)
        return fail("the font cannot be set to " + std::to_string(pixel_size) + " pixels");
    p.Size = pixel_size;
    const FT_Size_Metrics& metrics = p.Face->size->metrics;
    p.Ascent = Whole_Pixels(metrics.ascender);
    p.Line_Height = Whole_Pixels(metrics.height);
    // Faces that report zero metrics fall back to the pixel size.
    if (p.Line_Height < 1) p.Line_Height = pixel_size;
    if (p.Ascent < 1) p.Ascent = pixel_size;
    p.Has_Kerning = FT_HAS_KERNING(p.Face);
    p.Id = Next_Font_Id++;
    return font;
}

int Font::Pixel_Size() const {
    return P->Size;
}
int Font::Ascent() const {
    return P->Ascent;
}
int Font::Line_Height() const {
    return P->Line_Height;
}
uint64_t Font::Id() const {
    return P->Id;
}

// The returned reference stays valid: the map may rehash, but it only moves the unique_ptrs, never
// the glyphs they own.
const Font::Glyph& Font::Get_Glyph(char32_t ch) const {
    if (ch < 128) {
        auto& slot = P->Ascii[ch];
        if (!slot) slot = P->Render(ch);
        return *slot;
    }
    auto& slot = P->Others[ch];
    if (!slot) slot = P->Render(ch);
    return *slot;
}

int Font::Kerning(char32_t left, char32_t right) const {
    if (!P->Has_Kerning) return 0;
    // Unsigned subtraction wraps codes below 32 to huge values, so one comparison rejects both
    // ends; '\n' (10) wraps to about four billion.
    unsigned l = unsigned(left) - Kern_First, r = unsigned(right) - Kern_First;
    if (l < unsigned(Kern_Count) && r < unsigned(Kern_Count)) {
        auto& table = P->Ascii_Kerning;
        // The whole table is built on the first ASCII pair, which costs 9216 FreeType queries once
        // per font.
        if (table.empty()) {
            table.resize(size_t(Kern_Count) * Kern_Count);
            for (int a = 0; a < Kern_Count; ++a)
                for (int b = 0; b < Kern_Count; ++b)
                    table[size_t(a) * Kern_Count + b] =
                        int8_t(std::clamp(P->Pair_Kerning(a + Kern_First, b + Kern_First), -128, 127));
        }
        return table[size_t(l) * Kern_Count + r];
    }
    return P->Pair_Kerning(left, right);
}

int Font::Text_Width(std::string_view utf8) const {
    int width = 0;
    char32_t previous = 0;
    // Utf8_Next advances pos by at least one byte on every call, so the loop always ends.
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t ch = Utf8_Next(utf8, pos);
        if (previous) width += Kerning(previous, ch);
        width += Get_Glyph(ch).Advance;
        previous = ch;
    }
    return width;
}

char32_t Utf8_Next(std::string_view text, size_t& pos) {
    constexpr char32_t bad = 0xFFFD;
    // At or past the end it returns 0 and leaves pos as it is.
    if (pos >= text.size()) return 0;
    auto byte = [&](size_t i) { return uint8_t(text[i]); };
    uint8_t first = byte(pos);
    if (first < 0x80) {
        ++pos;
        return first;
    }
    int extra;
    char32_t ch, least;
    // The lead byte's top bits give the length: 110xxxxx starts 2 bytes, 1110xxxx 3 and 11110xxx
    // 4.
    if ((first & 0xE0) == 0xC0)
        extra = 1, ch = first & 0x1F, least = 0x80;
    else if ((first & 0xF0) == 0xE0)
        extra = 2, ch = first & 0x0F, least = 0x800;
    else if ((first & 0xF8) == 0xF0)
        extra = 3, ch = first & 0x07, least = 0x10000;
    else {
        // Stray continuation bytes (0x80..0xBF) and bytes 0xF8..0xFF each give one U+FFFD.
        ++pos;
        return bad;
    }
    // A truncated or broken sequence gives one U+FFFD for the lead byte and its
    // continuation bytes; the byte that broke it is read again.
    size_t i = pos + 1;
    for (int k = 0; k < extra; ++k, ++i) {
        // In "\xE2\x82A", 'A' is not a continuation byte, so pos stops on it, U+FFFD is returned
        // and 'A' is decoded by the next call.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) {
            pos = i;
            return bad;
        }
        ch = (ch << 6) | (byte(i) & 0x3F);
    }
    pos = i;
    // least rejects overlong forms: C0 80 decodes to 0, which is below 0x80, so it gives U+FFFD;
    // surrogates and values above 0x10FFFF are rejected too.
    if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return bad;
    return ch;
}

} // namespace platform
