/*
 * Exercises Pixmap and the PNG codec: a lossless round trip, and refusal of damaged input and of
 * pictures wider or taller than Max_Picture_Side. It also checks clipping of reads, writes and
 * blits at the edges, and how Image splits a sheet into cells with a per-pixel opacity test. A
 * failed decode must leave the target Pixmap empty and fill the error string.
 */
#include "platform/image.hpp"
#include "platform/pixmap.hpp"

#include <gtest/gtest.h>

using platform::Pixmap;

TEST(Pixmap, PngRoundTripKeepsEveryPixel) {
    // Odd sizes and values built from x and y make a shifted or transposed row show up as a
    // mismatch.
    Pixmap p(37, 11);
    for (int y = 0; y < p.Height; ++y)
        for (int x = 0; x < p.Width; ++x) p.Set(x, y, uint32_t((x * 7) << 24 | (y * 23) << 16 | (x * y) << 8 | 0x5A));
    std::vector<uint8_t> png;
    ASSERT_TRUE(platform::Png_Encode(p, png));
    Pixmap back;
    std::string error;
    ASSERT_TRUE(platform::Png_Decode(png.data(), png.size(), back, &error)) << error;
    ASSERT_EQ(back.Width, 37);
    ASSERT_EQ(back.Height, 11);
    EXPECT_EQ(back.Pixels, p.Pixels);
}

TEST(Pixmap, DamagedPngIsRefused) {
    Pixmap p(16, 16);
    p.Fill(0xFF336699);
    std::vector<uint8_t> png;
    ASSERT_TRUE(platform::Png_Encode(p, png));
    Pixmap out;
    std::string error;
    // Half of a valid file: the signature is intact, but the data stops partway.
    std::vector<uint8_t> cut(png.begin(), png.begin() + long(png.size() / 2));
    EXPECT_FALSE(platform::Png_Decode(cut.data(), cut.size(), out, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(out.Empty());
    const uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_FALSE(platform::Png_Decode(junk, sizeof junk, out, &error));
    // A null pointer with zero length is refused, not read.
    EXPECT_FALSE(platform::Png_Decode(nullptr, 0, out, &error));
}

// A PNG signature and header claiming w x h pixels, and nothing more: the
// size alone must be refused, before any pixel memory is asked for.
std::vector<uint8_t> Png_Header_Only(uint32_t w, uint32_t h) {
    // The PNG signature, then the IHDR chunk's length of 13 and its type.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(uint8_t(v >> shift));
    for (uint8_t b : {8, 6, 0, 0, 0, 0, 0, 0, 0}) png.push_back(b); // RGBA, then a CRC nobody reaches
    return png;
}

TEST(Pixmap, PicturesLargerThanAnAtlasPageAreRefused) {
    struct Case {
        int W, H;
        bool Ok;
    } cases[] = {{platform::Max_Picture_Side, 1, true},
                 {platform::Max_Picture_Side + 1, 1, false},
                 {1, platform::Max_Picture_Side + 1, false}};
    for (const Case& c : cases) {
        std::vector<uint8_t> png;
        // Pictures of any of these sizes encode; the limit applies only when decoding.
        ASSERT_TRUE(platform::Png_Encode(Pixmap(c.W, c.H), png));
        Pixmap out;
        std::string error;
        EXPECT_EQ(platform::Png_Decode(png.data(), png.size(), out, &error), c.Ok) << c.W << " x " << c.H;
        if (!c.Ok) {
            // The refusal states the size as 'W x H', for example '4097 x 1'.
            EXPECT_NE(error.find(std::to_string(c.W) + " x " + std::to_string(c.H)), std::string::npos) << error;
        }
    }
    // 16384 x 16384 would be 1 GiB of pixels; refused from the header alone.
    const std::vector<uint8_t> huge = Png_Header_Only(16384, 16384);
    Pixmap out;
    std::string error;
    EXPECT_FALSE(platform::Png_Decode(huge.data(), huge.size(), out, &error));
    EXPECT_NE(error.find("16384 x 16384"), std::string::npos) << error;
    // Refused before any pixels are decoded, so out stays empty.
    EXPECT_TRUE(out.Empty());
}

TEST(Pixmap, ReadsAndWritesOutsideAreHarmless) {
    Pixmap p(2, 2);
    // Writes outside the 2 x 2 are ignored, and reads outside give 0.
    p.Set(-1, 0, 0xFFFFFFFF);
    p.Set(2, 1, 0xFFFFFFFF);
    EXPECT_EQ(p.Get(-1, 0), 0u);
    EXPECT_EQ(p.Get(0, 2), 0u);
    Pixmap big(4, 4);
    big.Fill(0xFF00FF00);
    // Of the destination, only cell (1, 1) lies inside p, so (0, 0) is untouched.
    p.Blit(big, 0, 0, 10, 10, 1, 1); // clipped by the destination
    EXPECT_EQ(p.Get(1, 1), 0xFF00FF00u);
    EXPECT_EQ(p.Get(0, 0), 0u);
    Pixmap q(2, 2);
    q.Blit(big, -1, -1, 2, 2, 0, 0); // source corner (0, 0) lands on (1, 1)
    EXPECT_EQ(q.Get(1, 1), 0xFF00FF00u);
    EXPECT_EQ(q.Get(0, 0), 0u);
    // Source column -1 does not exist, so (0, 1) stays 0.
    EXPECT_EQ(q.Get(0, 1), 0u);
}

TEST(Image, CellsAndPickingMask) {
    Pixmap sheet(64, 32);         // two 32 x 32 cells
    sheet.Set(40, 5, 0xFF112233); // cell 1, pixel (8, 5)
    sheet.Set(3, 3, 0x40FFFFFF);  // mostly transparent
    // A 64 x 32 sheet cut into 32 x 32 cells gives two, and a count of 0 still gives both.
    auto image = platform::Image::Create(sheet, 32, 32, 0);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Cells(), 2);
    EXPECT_EQ(image->Cell_X(1), 32);
    // Opaque_At takes a cell and coordinates inside that cell, so sheet pixel (40, 5) is cell 1's
    // (8, 5).
    EXPECT_TRUE(image->Opaque_At(1, 8, 5));
    EXPECT_FALSE(image->Opaque_At(0, 8, 5));
    // A pixel with alpha 0x40 does not count as opaque.
    EXPECT_FALSE(image->Opaque_At(0, 3, 3));
    EXPECT_FALSE(image->Opaque_At(2, 8, 5)) << "cells past the sheet";
    // x 32 lies past the right edge of a 32-wide cell.
    EXPECT_FALSE(image->Opaque_At(1, 32, 0));

    auto asked_more = platform::Image::Create(sheet, 32, 32, 10);
    EXPECT_EQ(asked_more->Cells(), 2) << "a short sheet keeps the cells it has";
    EXPECT_FALSE(asked_more->Valid_Cell(5));
    // An empty sheet with a zero cell size gives no image at all.
    EXPECT_EQ(platform::Image::Create(Pixmap(), 0, 0, 0), nullptr);
    // Each image gets its own Id.
    EXPECT_NE(image->Id(), asked_more->Id());
}
