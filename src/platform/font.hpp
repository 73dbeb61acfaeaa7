#pragma once
// TrueType faces rasterised by FreeType at one fixed pixel size, antialiased.
// Shared by every canvas: the headless one needs the same metrics, because
// word wrapping and layout depend on text widths.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Font {
  public:
    struct Glyph {
        int Width = 0, Height = 0;     // bitmap size
        int Left = 0, Top = 0;         // bitmap offset from the pen position on the baseline (Top is upward)
        int Advance = 0;               // pen advance in whole pixels
        std::vector<uint8_t> Coverage; // Width * Height, 0..255
        // Canvas cache, as for Image.
        mutable uint32_t Canvas_Owner = 0;
        mutable int32_t Canvas_Slot = -1;
    };

    // The font data must stay alive as long as the font (embedded data does).
    static std::shared_ptr<Font> Load(const uint8_t* data, size_t size, int pixel_size, std::string* error = nullptr);
    ~Font();

    int Pixel_Size() const;
    int Ascent() const;      // pixels above the baseline
    int Line_Height() const; // the height of one line of text
    // Width in pixels of a UTF-8 text drawn in one line.
    int Text_Width(std::string_view utf8) const;
    // Glyphs are rendered on first use and cached. A character the face lacks
    // gives the face's missing-glyph box.
    const Glyph& Get_Glyph(char32_t ch) const;
    int Kerning(char32_t left, char32_t right) const;
    uint64_t Id() const;

  private:
    Font();
    struct Impl;
    std::unique_ptr<Impl> P;
};

// Decodes one code point from UTF-8 at pos and advances pos; bad bytes give U+FFFD.
char32_t Utf8_Next(std::string_view text, size_t& pos);

} // namespace platform
