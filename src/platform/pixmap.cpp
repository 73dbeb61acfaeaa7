/*
 * Holds pixels as 4 bytes each in R, G, B, A order. Get and Set convert to and from packed ARGB,
 * and Blit copies clipped rectangles row by row. Png_Decode reads PNG bytes in memory through
 * libpng: it checks the signature and IHDR size first, caps libpng's own allocations, turns libpng
 * errors into a longjmp that carries text, and converts every format to 8-bit RGBA. Encode writes
 * either RGBA or opaque RGB into a byte vector.
 */
#include "platform/pixmap.hpp"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <png.h>

namespace platform {

Pixmap::Pixmap(int width, int height) {
    // A non-positive side leaves the pixmap with no pixels allocated.
    if (width <= 0 || height <= 0) return;
    Width = width;
    Height = height;
    Pixels.assign(size_t(width) * size_t(height) * 4, 0);
}

uint32_t Pixmap::Get(int x, int y) const {
    if (!Inside(x, y)) return 0;
    const uint8_t* p = &Pixels[(size_t(y) * Width + x) * 4];
    // Example: bytes 10, 20, 30, 255 are returned as 0xFF0A141E.
    return (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[2]);
}

void Pixmap::Set(int x, int y, uint32_t argb) {
    if (!Inside(x, y)) return;
    uint8_t* p = &Pixels[(size_t(y) * Width + x) * 4];
    // The inverse of Get: alpha comes from the top byte and is stored last.
    p[0] = uint8_t(argb >> 16);
    p[1] = uint8_t(argb >> 8);
    p[2] = uint8_t(argb);
    p[3] = uint8_t(argb >> 24);
}

void Pixmap::Fill(uint32_t argb) {
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) Set(x, y, argb);
}

void Pixmap::Blit(const Pixmap& src, int sx, int sy, int w, int h, int dx, int dy) {
    // Clip against the source, then against the destination.
    if (sx < 0) w += sx, dx -= sx, sx = 0;
    if (sy < 0) h += sy, dy -= sy, sy = 0;
    if (dx < 0) w += dx, sx -= dx, dx = 0;
    if (dy < 0) h += dy, sy -= dy, dy = 0;
    // Then the right and bottom edges are trimmed to whichever of source and destination ends
    // first.
    w = std::min({w, src.Width - sx, Width - dx});
    h = std::min({h, src.Height - sy, Height - dy});
    if (w <= 0 || h <= 0) return;
    for (int row = 0; row < h; ++row)
        std::memcpy(&Pixels[(size_t(dy + row) * Width + dx) * 4], &src.Pixels[(size_t(sy + row) * src.Width + sx) * 4],
                    size_t(w) * 4);
}

namespace {

struct Read_Source {
    const uint8_t* Data;
    size_t Size;
    size_t At;
};

void Read_From_Memory(png_structp png, png_bytep out, png_size_t n) {
    auto* src = static_cast<Read_Source*>(png_get_io_ptr(png));
    // Compares n with the bytes left rather than adding to At, which cannot overflow. png_error
    // does not return, so nothing is copied past the end.
    if (n > src->Size - src->At) png_error(png, "truncated PNG data");
    std::memcpy(out, src->Data + src->At, n);
    src->At += n;
}

void Write_To_Vector(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    // libpng hands encoded output over in pieces; each is appended.
    out->insert(out->end(), data, data + n);
}

void Flush_Nothing(png_structp) {}

struct Png_Error_Text {
    char Text[200] = "";
};

void On_Png_Error(png_structp png, png_const_charp message) {
    auto* err = static_cast<Png_Error_Text*>(png_get_error_ptr(png));
    // The message is truncated to fit Text. png_longjmp returns control to the caller's setjmp,
    // because libpng requires that an error handler not return.
    if (err) std::snprintf(err->Text, sizeof err->Text, "%s", message);
    png_longjmp(png, 1);
}

// Warnings are dropped; only errors refuse a picture.
void On_Png_Warning(png_structp, png_const_charp) {}

constexpr png_uint_32 Max_Ancillary_Chunks = 256;

// libpng sizes some buffers by chunk lengths read from the file: a 45-byte
// file can ask for 2 GB of text. The pixels live in our own buffer, so libpng
// itself never needs much; a larger request fails and the picture is refused.
constexpr png_alloc_size_t Max_Libpng_Allocation = png_alloc_size_t(8) << 20;

png_voidp Png_Malloc(png_structp, png_alloc_size_t size) {
    return size <= Max_Libpng_Allocation ? std::malloc(size) : nullptr;
}

void Png_Free(png_structp, png_voidp p) {
    std::free(p);
}

uint32_t Big_Endian_32(const uint8_t* p) {
    // PNG stores chunk lengths and sizes as big-endian 32-bit numbers.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// The size from the IHDR chunk, which must follow the signature. A 32 KB file
// can claim 16384 x 16384 pixels (1 GiB); the size is checked here, before
// libpng or the pixmap allocates anything for it.
bool Check_Png_Size(const uint8_t* data, size_t size, std::string* error) {
    // The layout is an 8-byte signature, a 4-byte length that must be 13, the 4-byte type "IHDR",
    // then width at byte 16 and height at byte 20, so 29 bytes is the minimum.
    if (size < 8 + 8 + 13 || Big_Endian_32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        if (error) *error = "damaged PNG file (no IHDR chunk)";
        return false;
    }
    const uint32_t w = Big_Endian_32(data + 16), h = Big_Endian_32(data + 20);
    if (w == 0 || h == 0) {
        if (error) *error = "damaged PNG file (empty picture)";
        return false;
    }
    if (w > uint32_t(Max_Picture_Side) || h > uint32_t(Max_Picture_Side)) {
        if (error)
            *error = "picture is " + std::to_string(w) + " x " + std::to_string(h) + " pixels; the largest drawn is " +
                     std::to_string(Max_Picture_Side) + " x " + std::to_string(Max_Picture_Side);
        return false;
    }
    return true;
}

} // namespace

bool Png_Decode(const uint8_t* data, size_t size, Pixmap& out, std::string* error) {
    out = Pixmap();
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        if (error) *error = "not a PNG file";
        return false;
    }
    if (!Check_Png_Size(data, size, error)) return false;
    Png_Error_Text err;
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &err, On_Png_Error, On_Png_Warning, nullptr,
                                               Png_Malloc, Png_Free);
    if (!png) {
        if (error) *error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    Read_Source src{data, size, 0};
    // What is filled after setjmp lives on the heap behind a pointer that is not
    // changed afterwards, so a longjmp cannot leave it in a stale register.
    struct Decoded {
        Pixmap Result;
        std::vector<png_bytep> Rows;
    };
    auto state = std::make_unique<Decoded>();
    // setjmp returns nonzero when an error handler jumps back; state is freed by its unique_ptr
    // when this path returns.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (error) *error = err.Text[0] ? err.Text : "damaged PNG file";
        return false;
    }
    png_set_read_fn(png, &src, Read_From_Memory);
    // A second limit inside libpng, alongside the IHDR check above.
    png_set_user_limits(png, png_uint_32(Max_Picture_Side), png_uint_32(Max_Picture_Side));
    png_set_chunk_cache_max(png, Max_Ancillary_Chunks);
    // The chunks' own checksums already cover the compressed pixels.
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    int depth = png_get_bit_depth(png, info), type = png_get_color_type(png, info);
    // These transforms bring every PNG type to 8-bit RGBA. Example: 1-bit gray is expanded to 8
    // bits, copied to RGB, and given an alpha of 0xFF by the filler.
    if (depth == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Makes png_read_image return whole de-interlaced rows.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Each row pointer below addresses exactly w * 4 bytes of Result, so any other row size is
    // refused before reading.
    if (png_get_rowbytes(png, info) != size_t(w) * 4) png_error(png, "unsupported PNG layout");
    state->Result = Pixmap(int(w), int(h));
    state->Rows.resize(h);
    // Rows point straight into Result's buffer, so libpng decodes without an extra copy.
    for (png_uint_32 y = 0; y < h; ++y) state->Rows[y] = &state->Result.Pixels[size_t(y) * w * 4];
    png_read_image(png, state->Rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    // out is set only here; every failure leaves the empty pixmap from the start of the function.
    out = std::move(state->Result);
    return true;
}

namespace {

struct Png_Settings {
    int Level = 6;
    bool Opaque = false; // RGB; the pixmap's alpha bytes are dropped
};

bool Encode(const Pixmap& image, std::vector<uint8_t>& out, std::string* error, Png_Settings settings) {
    out.clear();
    if (image.Empty()) {
        if (error) *error = "empty picture";
        return false;
    }
    Png_Error_Text err;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &err, On_Png_Error, On_Png_Warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // Allocated before setjmp, so the error path does not depend on anything created after it.
    std::vector<png_bytep> rows(size_t(image.Height));
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        if (error) *error = err.Text[0] ? err.Text : "PNG encoding failed";
        out.clear();
        return false;
    }
    png_set_write_fn(png, &out, Write_To_Vector, Flush_Nothing);
    const int type = settings.Opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA;
    png_set_IHDR(png, info, png_uint_32(image.Width), png_uint_32(image.Height), 8, type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const int level = settings.Level;
    // The level is clamped to libpng's 0..9. Example: 12 becomes 9 and -1 becomes 0.
    png_set_compression_level(png, level < 0 ? 0 : level > 9 ? 9 : level);
    // One cheap filter: adaptive filtering tries five on every row.
    if (settings.Opaque) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    if (settings.Opaque) png_set_filler(png, 0, PNG_FILLER_AFTER); // drops the fourth byte of each pixel
    for (int y = 0; y < image.Height; ++y)
        rows[size_t(y)] = const_cast<png_bytep>(&image.Pixels[size_t(y) * image.Width * 4]);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool Png_Encode(const Pixmap& image, std::vector<uint8_t>& out, std::string* error, int compression_level) {
    // Keeps alpha and uses the caller's compression level.
    return Encode(image, out, error, Png_Settings{compression_level, false});
}

bool Png_Encode_Opaque(const Pixmap& image, std::vector<uint8_t>& out, std::string* error) {
    // Level 1 with the Sub filter, trading file size for speed, with alpha dropped.
    return Encode(image, out, error, Png_Settings{1, true});
}

} // namespace platform
