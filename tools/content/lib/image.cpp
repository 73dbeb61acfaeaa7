/*
 * Implements the straight-alpha RGBA picture: per-pixel access that clips outside coordinates, PNG
 * reading and writing through libpng, resampling through stb_image_resize, and whole-picture
 * compositing and colour passes. Pixels are four bytes each, row after row, so every routine that
 * copies spans relies on At(0, y) addressing Width * 4 contiguous bytes. Float colours reach bytes
 * only through To_Byte, which clamps and rounds, so overshooting arithmetic in Blend, Add, Tint
 * and the HSV passes saturates rather than wraps. Place_Scaled builds on Flip_X, the resampler and
 * Draw_Over; Draw_Over and Draw_Add build on Blend and Add.
 */
#include "image.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <png.h>
#include <stb_image_resize.h>

namespace content {

namespace {

uint8_t To_Byte(float v) {
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Deleter for unique_ptr, so the file is closed on every early return, including the setjmp error
// paths of the PNG routines.
struct File_Closer {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File_Ptr = std::unique_ptr<FILE, File_Closer>;

} // namespace

// Takes the three low bytes as red, green and blue: 0xFF8000 gives R 1, G about 0.502, B 0. Bits
// above the low 24 are ignored.
Rgba Hex(uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}

Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
}

// A zero or negative size leaves the default empty picture with no pixels, so Empty() is true and
// At must not be used on it; otherwise every byte starts at zero, fully transparent black.
Image::Image(int width, int height) {
    if (width <= 0 || height <= 0) return;
    Width = width;
    Height = height;
    Pixels.assign(size_t(width) * height * 4, 0);
}

Rgba Image::Get(int x, int y) const {
    if (!Inside(x, y)) return {};
    const uint8_t* p = At(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::Set(int x, int y, const Rgba& c) {
    if (!Inside(x, y)) return;
    uint8_t* p = At(x, y);
    p[0] = To_Byte(c.R);
    p[1] = To_Byte(c.G);
    p[2] = To_Byte(c.B);
    p[3] = To_Byte(c.A);
}

// The result alpha is a + d.A(1 - a); each side's colour is weighted by its contribution and
// divided by that alpha to stay unpremultiplied. Example: white at alpha 0.5 over opaque black
// gives alpha 1 and grey 0.5. Source alpha above 1 is capped at 1.
void Image::Blend(int x, int y, const Rgba& c) {
    if (!Inside(x, y) || c.A <= 0.0f) return;
    Rgba d = Get(x, y);
    float a = std::min(c.A, 1.0f);
    float out_a = a + d.A * (1.0f - a);
    if (out_a <= 0.0f) return;
    Rgba o;
    o.R = (c.R * a + d.R * d.A * (1.0f - a)) / out_a;
    o.G = (c.G * a + d.G * d.A * (1.0f - a)) / out_a;
    o.B = (c.B * a + d.B * d.A * (1.0f - a)) / out_a;
    o.A = out_a;
    Set(x, y, o);
}

void Image::Add(int x, int y, const Rgba& c) {
    if (!Inside(x, y) || c.A <= 0.0f) return;
    Rgba d = Get(x, y);
    // Additive light on a transparent canvas: keep colour where nothing was.
    if (d.A <= 0.0f) {
        Set(x, y, c);
        return;
    }
    // Colour adds the source weighted by its alpha and may exceed 1, which Set clamps; alpha takes
    // the larger of the two instead of accumulating.
    Rgba o{d.R + c.R * c.A, d.G + c.G * c.A, d.B + c.B * c.A, std::max(d.A, c.A)};
    Set(x, y, o);
}

void Image::Fill(const Rgba& c) {
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) Set(x, y, c);
}

bool Load_Png(const std::string& path, Image& out, std::string& error) {
    File_Ptr f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        error = "cannot open " + path;
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "out of memory reading " + path;
        return false;
    }
    std::vector<png_bytep> rows;
    // libpng reports decoding errors by longjmp back to this point; the read structs are destroyed
    // here and the file is closed by File_Ptr.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "bad PNG " + path;
        return false;
    }
    png_init_io(png, f.get());
    png_read_info(png, info);
    // These transforms turn every PNG into 8-bit RGBA: palette and low-bit-depth data are
    // expanded, 16-bit channels cut to 8, grey turned to RGB, and an opaque alpha added where none
    // exists; interlace handling lets png_read_image fill all rows in one call.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    int w = int(png_get_image_width(png, info));
    int h = int(png_get_image_height(png, info));
    out = Image(w, h);
    rows.resize(size_t(h));
    // Row pointers address out's own buffer, so decoding writes straight into the picture with no
    // extra copy.
    for (int y = 0; y < h; ++y) rows[size_t(y)] = out.At(0, y);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool Save_Png(const std::string& path, const Image& image, std::string& error) {
    if (image.Empty()) {
        error = "empty picture for " + path;
        return false;
    }
    // Encodes into path plus ".tmp" and renames it over path only after encoding and flushing
    // succeed, so a failure does not replace an existing file at path.
    std::string tmp = path + ".tmp";
    File_Ptr f(std::fopen(tmp.c_str(), "wb"));
    if (!f) {
        error = "cannot write " + tmp;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        error = "out of memory writing " + path;
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "cannot encode " + path;
        return false;
    }
    png_init_io(png, f.get());
    // Level 6: nearly the size of 9 at a fraction of the time on large painted pictures.
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, png_uint_32(image.Width), png_uint_32(image.Height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.Height; ++y) png_write_row(png, image.At(0, y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flushing surfaces write errors that stdio has buffered before the file is renamed into
    // place.
    if (std::fflush(f.get()) != 0) {
        error = "cannot write " + tmp;
        return false;
    }
    f.reset();
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + tmp;
        return false;
    }
    return true;
}

// Reads only the first 24 bytes: after the 8-byte signature, the first chunk's width and height
// are read as big-endian 32-bit values at offsets 16 and 20, so nothing is decoded.
bool Png_Size(const std::string& path, int& width, int& height) {
    File_Ptr f(std::fopen(path.c_str(), "rb"));
    if (!f) return false;
    uint8_t head[24];
    if (std::fread(head, 1, 24, f.get()) != 24) return false;
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (!std::equal(sig, sig + 8, head)) return false;
    auto be32 = [&](int o) {
        return (uint32_t(head[o]) << 24) | (uint32_t(head[o + 1]) << 16) | (uint32_t(head[o + 2]) << 8) |
               uint32_t(head[o + 3]);
    };
    width = int(be32(16));
    height = int(be32(20));
    return true;
}

// Source pixels outside src stay transparent, so a rectangle hanging over the edge still yields a
// w by h picture.
Image Crop(const Image& src, int x, int y, int w, int h) {
    Image out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            if (!src.Inside(x + i, y + j)) continue;
            const uint8_t* s = src.At(x + i, y + j);
            std::copy(s, s + 4, out.At(i, j));
        }
    return out;
}

Image Resize(const Image& src, int width, int height) {
    Image out(width, height);
    if (src.Empty() || out.Empty()) return out;
    // Four channels with channel 3 as alpha in sRGB, so stb filters colour in linear light
    // weighted by alpha; edges clamp. An empty source or target returns the target unfilled.
    stbir_resize(src.Pixels.data(), src.Width, src.Height, src.Width * 4, out.Pixels.data(), width, height, width * 4,
                 STBIR_TYPE_UINT8, 4, 3, 0, STBIR_EDGE_CLAMP, STBIR_EDGE_CLAMP, STBIR_FILTER_MITCHELL,
                 STBIR_FILTER_MITCHELL, STBIR_COLORSPACE_SRGB, nullptr);
    return out;
}

Image Flip_X(const Image& src) {
    Image out(src.Width, src.Height);
    for (int y = 0; y < src.Height; ++y)
        for (int x = 0; x < src.Width; ++x) {
            const uint8_t* s = src.At(src.Width - 1 - x, y);
            std::copy(s, s + 4, out.At(x, y));
        }
    return out;
}

// Example: s 0.5, ox 10, ax 100 puts the source corner at fx 95; the fast path or the padded
// resample then composites it over dst.
void Place_Scaled(Image& dst, const Image& src_in, float ox, float oy, float s, float ax, float ay, bool flip_x) {
    if (src_in.Empty() || s <= 0.0f) return;
    Image flipped;
    const Image* src = &src_in;
    if (flip_x) {
        flipped = Flip_X(src_in);
        // Mirroring moves the anchor: with Width 64 and ox 20 the same ground point is now 44 from
        // the left, so it still lands on ax.
        ox = float(src_in.Width) - ox;
        src = &flipped;
    }
    // Destination of the source's top-left corner, then an integer origin for
    // the resampled picture with a margin for the filter's reach.
    float fx = ax - ox * s;
    float fy = ay - oy * s;
    // At scale 1 with a whole-pixel offset, resampling could only blur, so the source is copied
    // straight through Draw_Over.
    if (std::fabs(s - 1.0f) < 1e-6f && std::fabs(fx - std::round(fx)) < 1e-4f &&
        std::fabs(fy - std::round(fy)) < 1e-4f) {
        Draw_Over(dst, *src, int(std::lround(fx)), int(std::lround(fy)));
        return;
    }
    // A transparent margin round the source keeps every output pixel's filter
    // inside the input, as the resampler requires.
    int pad = int(std::ceil(4.0f / s)) + 4;
    Image padded(src->Width + 2 * pad, src->Height + 2 * pad);
    for (int y = 0; y < src->Height; ++y)
        std::copy(src->At(0, y), src->At(0, y) + src->Width * 4, padded.At(pad, y + pad));
    float px = fx - pad * s, py = fy - pad * s; // where the padded picture's corner lands
    // The output starts one pixel inside the scaled padded picture and spans floor(size * s) - 2
    // pixels; the fractional shift tx - px tells the resampler where output pixels sit. Example:
    // px 95.3 gives tx 96 and a shift of 0.7.
    int tx = int(std::floor(px)) + 1;
    int ty = int(std::floor(py)) + 1;
    int tw = int(std::floor(padded.Width * s)) - 2;
    int th = int(std::floor(padded.Height * s)) - 2;
    // A very small scaled picture can leave no pixels after the trimmed border; then nothing is
    // drawn.
    if (tw <= 0 || th <= 0) return;
    Image tmp(tw, th);
    stbir_resize_subpixel(padded.Pixels.data(), padded.Width, padded.Height, padded.Width * 4, tmp.Pixels.data(), tw,
                          th, tw * 4, STBIR_TYPE_UINT8, 4, 3, 0, STBIR_EDGE_ZERO, STBIR_EDGE_ZERO,
                          STBIR_FILTER_MITCHELL, STBIR_FILTER_MITCHELL, STBIR_COLORSPACE_SRGB, nullptr, s, s,
                          float(tx) - px, float(ty) - py);
    Draw_Over(dst, tmp, tx, ty);
}

// Clips each pixel to dst, skips fully transparent source pixels and copies fully opaque ones
// outright when alpha is 1; only partial pixels go through Blend with alpha scaled by the alpha
// argument.
void Draw_Over(Image& dst, const Image& src, int dx, int dy, float alpha) {
    for (int y = 0; y < src.Height; ++y) {
        int ty = dy + y;
        if (ty < 0 || ty >= dst.Height) continue;
        for (int x = 0; x < src.Width; ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= dst.Width) continue;
            const uint8_t* s = src.At(x, y);
            if (s[3] == 0) continue;
            if (s[3] == 255 && alpha >= 1.0f) {
                std::copy(s, s + 4, dst.At(tx, ty));
                continue;
            }
            Rgba c = src.Get(x, y);
            c.A *= alpha;
            dst.Blend(tx, ty, c);
        }
    }
}

// Clipping is left to Add, which ignores pixels outside dst.
void Draw_Add(Image& dst, const Image& src, int dx, int dy, float alpha) {
    for (int y = 0; y < src.Height; ++y)
        for (int x = 0; x < src.Width; ++x) {
            Rgba c = src.Get(x, y);
            if (c.A <= 0.0f) continue;
            c.A *= alpha;
            dst.Add(dx + x, dy + y, c);
        }
}

// Scales colour only; alpha is kept and products above 1 clamp to 255.
void Tint(Image& img, const Rgba& mul) {
    for (int y = 0; y < img.Height; ++y)
        for (int x = 0; x < img.Width; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = To_Byte(p[0] / 255.0f * mul.R);
            p[1] = To_Byte(p[1] / 255.0f * mul.G);
            p[2] = To_Byte(p[2] / 255.0f * mul.B);
        }
}

namespace {

// Hue in degrees 0..360, saturation and value in 0..1; grey (max equal to min) gets hue 0.
// Example: (0, 1, 0) has g as maximum, so h = 60 * (0 + 2) = 120.
void Rgb_To_Hsv(float r, float g, float b, float& h, float& s, float& v) {
    float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    v = mx;
    float d = mx - mn;
    s = mx > 0 ? d / mx : 0;
    if (d <= 0) {
        h = 0;
        return;
    }
    if (mx == r)
        h = 60.0f * std::fmod((g - b) / d, 6.0f);
    else if (mx == g)
        h = 60.0f * ((b - r) / d + 2.0f);
    else
        h = 60.0f * ((r - g) / d + 4.0f);
    if (h < 0) h += 360.0f;
}

void Hsv_To_Rgb(float h, float s, float v, float& r, float& g, float& b) {
    float c = v * s;
    // fmod keeps the sign, so a negative hue is moved up a turn: h -30 gives hp -0.5, then 5.5,
    // the last sector.
    float hp = std::fmod(h, 360.0f) / 60.0f;
    if (hp < 0) hp += 6.0f;
    float x = c * (1 - std::fabs(std::fmod(hp, 2.0f) - 1));
    float r1 = 0, g1 = 0, b1 = 0;
    if (hp < 1)
        r1 = c, g1 = x;
    else if (hp < 2)
        r1 = x, g1 = c;
    else if (hp < 3)
        g1 = c, b1 = x;
    else if (hp < 4)
        g1 = x, b1 = c;
    else if (hp < 5)
        r1 = x, b1 = c;
    else
        r1 = c, b1 = x;
    float m = v - c;
    r = r1 + m, g = g1 + m, b = b1 + m;
}

} // namespace

// Saturation and value are scaled and then clamped; the hue may be any sum since Hsv_To_Rgb wraps
// it. Transparent pixels are skipped and alpha is never changed.
void Shift_Hue(Image& img, float degrees, float saturation, float value) {
    for (int y = 0; y < img.Height; ++y)
        for (int x = 0; x < img.Width; ++x) {
            uint8_t* p = img.At(x, y);
            if (p[3] == 0) continue;
            float h, s, v, r, g, b;
            Rgb_To_Hsv(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, h, s, v);
            Hsv_To_Rgb(h + degrees, std::clamp(s * saturation, 0.0f, 1.0f), std::clamp(v * value, 0.0f, 1.0f), r, g, b);
            p[0] = To_Byte(r);
            p[1] = To_Byte(g);
            p[2] = To_Byte(b);
        }
}

void Grey_Tint(Image& img, const Rgba& colour, float amount) {
    for (int y = 0; y < img.Height; ++y)
        for (int x = 0; x < img.Width; ++x) {
            uint8_t* p = img.At(x, y);
            if (p[3] == 0) continue;
            // The target is the luminance times the colour boosted by 1.6 and capped at 1; amount
            // blends from the original (0) to the target (1). Example: grey 0.5 with colour (1,
            // 0.5, 0) targets (0.8, 0.4, 0).
            float l = (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f;
            float r = p[0] / 255.0f, g = p[1] / 255.0f, b = p[2] / 255.0f;
            // A luminance-preserving tone: dark stays dark, light takes the colour.
            float tr = std::min(1.0f, l * colour.R * 1.6f), tg = std::min(1.0f, l * colour.G * 1.6f),
                  tb = std::min(1.0f, l * colour.B * 1.6f);
            p[0] = To_Byte(r + (tr - r) * amount);
            p[1] = To_Byte(g + (tg - g) * amount);
            p[2] = To_Byte(b + (tb - b) * amount);
        }
}

// Only alpha changes; a above 1 can raise alpha, and the result clamps at 255.
void Multiply_Alpha(Image& img, float a) {
    for (int y = 0; y < img.Height; ++y)
        for (int x = 0; x < img.Width; ++x) {
            uint8_t* p = img.At(x, y);
            p[3] = To_Byte(p[3] / 255.0f * a);
        }
}

// Starts with an inverted box so the first pixel above the threshold sets all four bounds; bounds
// are inclusive, and when no pixel qualifies x1 stays -1 and false is returned.
bool Opaque_Bounds(const Image& img, int& x0, int& y0, int& x1, int& y1, uint8_t threshold) {
    x0 = img.Width, y0 = img.Height, x1 = -1, y1 = -1;
    for (int y = 0; y < img.Height; ++y)
        for (int x = 0; x < img.Width; ++x)
            if (img.At(x, y)[3] > threshold) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    return x1 >= 0;
}

} // namespace content
