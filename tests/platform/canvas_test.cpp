/*
 * Tests a batching 2D canvas through its recording subclass. Setters for blend, alpha, colour,
 * scale, rotation, viewport and font shape the quads that later draws emit. Present closes the
 * frame and exposes its draw-call and quad counts, vertices and draw records. A probe subclass
 * overrides the submit and atlas-page hooks to count batches, page creations, uploads and drops,
 * so tests can check how pictures are packed into texture pages. Helpers build one-colour sheets
 * and read back quad corners.
 */
#include "platform/canvas.hpp"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace platform;

namespace {

// Builds a w x h pixmap filled with one ARGB colour and moves it into an image cut into cells of
// cell_w x cell_h.
std::shared_ptr<Image> Sheet(int w, int h, int cell_w = 0, int cell_h = 0, uint32_t argb = 0xFFFF8040u) {
    Pixmap pixels(w, h);
    pixels.Fill(argb);
    return Image::Create(std::move(pixels), cell_w, cell_h);
}

// A recording canvas that also keeps the batches and the atlas traffic.
struct Probe_Canvas : Recording_Canvas {
    std::vector<Batch> Batches;
    int Pages_Made = 0, Uploads = 0, Drops = 0;
    std::vector<std::pair<int, int>> Page_Sizes;

    void Limit_Pages(int side) { Set_Max_Texture_Size(side); }

  protected:
    // The base call comes first so the recording canvas still counts quads and keeps the vertices;
    // the batch descriptors are then copied for inspection.
    void Submit(const Canvas_Vertex* v, int quads, const Batch* b, int count) override {
        Recording_Canvas::Submit(v, quads, b, count);
        Batches.insert(Batches.end(), b, b + count);
    }
    void Page_Created(int, int w, int h) override {
        ++Pages_Made;
        Page_Sizes.emplace_back(w, h);
    }
    void Page_Upload(int, int, int, int, int, const uint8_t*) override { ++Uploads; }
    void Pages_Dropped() override { ++Drops; }
};

struct Corner {
    float X, Y;
};

// Reads quad number quad as vertices quad*4 to quad*4+3, so quad 2 uses vertices 8 to 11. at()
// throws past the end, so a short frame fails the test instead of reading out of range.
std::vector<Corner> Corners(const Recording_Canvas& canvas, int quad) {
    std::vector<Corner> out;
    for (int i = 0; i < 4; ++i) {
        const Canvas_Vertex& v = canvas.Last_Vertices().at(size_t(quad) * 4 + i);
        out.push_back({v.X, v.Y});
    }
    return out;
}

// The size check is an ASSERT so a wrong corner count stops before indexing; each axis is then
// compared within 1e-3.
void Expect_Corners(const std::vector<Corner>& got, std::initializer_list<Corner> want) {
    ASSERT_EQ(got.size(), want.size());
    size_t i = 0;
    for (const Corner& c : want) {
        EXPECT_NEAR(got[i].X, c.X, 1e-3) << "corner " << i;
        EXPECT_NEAR(got[i].Y, c.Y, 1e-3) << "corner " << i;
        ++i;
    }
}

// A missing or unreadable file yields an empty vector, which the text test treats as a reason to
// skip.
std::vector<uint8_t> Read_File(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(Canvas, SpritesOfSeveralSheetsAndShapesShareOneDrawCall) {
    Probe_Canvas canvas;
    auto a = Sheet(256, 128, 64, 64);
    auto b = Sheet(64, 64);
    canvas.Cls();
    for (int i = 0; i < 500; ++i) {
        canvas.Set_Blend(i % 3 == 0 ? Blend_Mode::Additive : Blend_Mode::Alpha);
        canvas.Set_Alpha(float(i % 10) / 10.0f);
        canvas.Set_Color(i % 256, 255 - i % 256, 7);
        if (i % 2)
            canvas.Draw_Image(*a, float(i), float(i / 2), i % 8);
        else
            canvas.Draw_Image(*b, float(i), float(i / 2));
        // The outline flag is true for i = 0, 4, ..., 496, giving 125 rects of one quad; the other
        // 375 give four quads each, 1500 in all.
        canvas.Draw_Rect(1, 2, 3, 4, i % 4 == 0);
        canvas.Draw_Line(0, 0, 10, float(i));
        canvas.Draw_Pixel(5, 5);
    }
    canvas.Present(false);
    // Changing blend, alpha, colour and sheet between draws does not split the batch.
    EXPECT_EQ(canvas.Draw_Calls_Last_Frame(), 1);
    // Cls + 500 sprites + 500 rects (one in four an outline of 4) + 500 lines + 500 pixels.
    EXPECT_EQ(canvas.Quads_Last_Frame(), 1 + 500 + 125 + 375 * 4 + 500 + 500);
}

TEST(Canvas, ViewportChangesStartBatchesOnlyWhenSomethingIsDrawn) {
    Probe_Canvas canvas;
    auto a = Sheet(32, 32);
    canvas.Draw_Image(*a, 0, 0);
    canvas.Set_Viewport(10, 20, 30, 40);
    canvas.Reset_Viewport(); // set and set back: no new batch
    canvas.Draw_Image(*a, 0, 0);
    canvas.Set_Viewport(10, 20, 30, 40);
    canvas.Cls();
    canvas.Draw_Image(*a, 0, 0);
    canvas.Set_Viewport(-50, 700, 2000, 2000); // clamped to the canvas
    canvas.Draw_Image(*a, 0, 0);
    canvas.Present(false);
    // Batch 0 holds the two images drawn with the full viewport, batch 1 the Cls and image under
    // the 10,20,30,40 clip, and batch 2 the last image under the clamped clip.
    EXPECT_EQ(canvas.Draw_Calls_Last_Frame(), 3);
    ASSERT_EQ(canvas.Batches.size(), 3u);
    EXPECT_EQ(canvas.Batches[0].Quads, 2);
    const auto& clip = canvas.Batches[1];
    EXPECT_EQ(std::vector<int>({clip.Clip_X, clip.Clip_Y, clip.Clip_W, clip.Clip_H}),
              std::vector<int>({10, 20, 30, 40}));
    EXPECT_EQ(clip.Quads, 2);
    // The expected clip implies a 1024 x 768 canvas: x -50 becomes 0, width is cut to 1024, and
    // from y 700 only 68 rows remain. Quad 2 is the Cls, spanning x 10 to 40 and y 20 to 60.
    const auto& clamped = canvas.Batches[2];
    EXPECT_EQ(std::vector<int>({clamped.Clip_X, clamped.Clip_Y, clamped.Clip_W, clamped.Clip_H}),
              std::vector<int>({0, 700, 1024, 68}));
    // The Cls filled only the viewport.
    Expect_Corners(Corners(canvas, 2), {{10, 20}, {40, 20}, {40, 60}, {10, 60}});
}

TEST(Canvas, FullCanvasClsDropsWhatItCovers) {
    Recording_Canvas canvas;
    auto a = Sheet(32, 32);
    for (int i = 0; i < 10; ++i) canvas.Draw_Image(*a, float(i), 0);
    canvas.Cls();
    canvas.Draw_Image(*a, 0, 0);
    canvas.Present(false);
    // The ten earlier images are covered, so only the Cls quad and the last image remain.
    EXPECT_EQ(canvas.Quads_Last_Frame(), 2);
    EXPECT_EQ(canvas.Last_Frame().size(), 12u); // the records keep every draw
}

TEST(Canvas, CellsOutsideTheSheetDrawNothing) {
    Recording_Canvas canvas;
    auto sheet = Sheet(128, 64, 64, 64); // cells 0 and 1
    // A 128 x 64 sheet of 64 x 64 cells has cells 0 and 1; the rejected draws leave neither a quad
    // nor a record.
    for (int cell : {-1, 2, 1000}) canvas.Draw_Image(*sheet, 0, 0, cell);
    canvas.Draw_Image(*sheet, 0, 0, 1);
    canvas.Present(false);
    EXPECT_EQ(canvas.Quads_Last_Frame(), 1);
    ASSERT_EQ(canvas.Last_Frame().size(), 1u);
    EXPECT_EQ(canvas.Last_Frame()[0].Cell, 1);
}

TEST(Canvas, HandleScaleAndRotationPlaceTheCorners) {
    Recording_Canvas canvas;
    auto image = Sheet(64, 16, 32, 16); // two cells of 32 x 16
    image->Set_Handle(10, 5);
    canvas.Draw_Image(*image, 100, 100, 1);
    canvas.Set_Scale(2, 3);
    canvas.Draw_Image(*image, 100, 100, 1);
    canvas.Set_Scale(1, 1);
    image->Centre_Handle();
    canvas.Set_Rotation(90); // clockwise: the top-left corner goes to the top right
    canvas.Draw_Image(*image, 100, 100, 0);
    canvas.Set_Scale(-1, 1);
    canvas.Set_Rotation(0);
    canvas.Draw_Image(*image, 100, 100, 0); // mirrored about the handle
    canvas.Present(false);
    // Corners go top-left, top-right, bottom-right, bottom-left. Worked: handle (10,5) at
    // (100,100) puts the 32 x 16 cell at 90..122, 95..111. Scale (2,3) scales the handle to
    // (20,15) and the size to 64 x 48, giving 80..144, 85..133. The centred handle is (16,8), so
    // the mirrored quad runs from x 116 back to 84.
    Expect_Corners(Corners(canvas, 0), {{90, 95}, {122, 95}, {122, 111}, {90, 111}});
    Expect_Corners(Corners(canvas, 1), {{80, 85}, {144, 85}, {144, 133}, {80, 133}});
    Expect_Corners(Corners(canvas, 2), {{108, 84}, {108, 116}, {92, 116}, {92, 84}});
    Expect_Corners(Corners(canvas, 3), {{116, 92}, {84, 92}, {84, 108}, {116, 108}});
    // Cell 1 starts half-way across the picture.
    const auto& v = canvas.Last_Vertices();
    // Quad 0 draws cell 1, so its U span is one cell width over a 4096-texel page; quad 2 draws
    // cell 0, 32 texels to the left.
    EXPECT_NEAR(v[1].U - v[0].U, 32.0f / 4096, 1e-6);
    EXPECT_NEAR(v[8].U + 32.0f / 4096, v[0].U, 1e-6);
}

TEST(Canvas, VertexColoursArePremultipliedAndAdditiveHasNoAlpha) {
    Recording_Canvas canvas;
    canvas.Set_Color(200, 100, 50);
    canvas.Set_Alpha(0.5f);
    canvas.Draw_Rect(0, 0, 4, 4);
    canvas.Set_Blend(Blend_Mode::Additive);
    canvas.Draw_Rect(0, 0, 4, 4);
    canvas.Reset_State();
    canvas.Draw_Rect(0, 0, 4, 4);
    canvas.Set_Alpha(7.0f); // clamped
    EXPECT_EQ(canvas.State().Alpha, 1.0f);
    canvas.Present(false);
    const auto& v = canvas.Last_Vertices();
    ASSERT_EQ(v.size(), 12u);
    // Colour bytes pack red low and alpha high, each premultiplied: 200, 100 and 50 at alpha 0.5
    // give 100, 50, 25 and alpha 128. Additive gives the same colour with alpha 0, and Reset_State
    // returns opaque white.
    EXPECT_EQ(v[0].Color, 100u | 50u << 8 | 25u << 16 | 128u << 24);
    EXPECT_EQ(v[4].Color, 100u | 50u << 8 | 25u << 16);
    EXPECT_EQ(v[8].Color, 0xFFFFFFFFu);
}

TEST(Canvas, LinesCoverBothEndPixels) {
    Recording_Canvas canvas;
    canvas.Draw_Line(347, 651, 678, 651);
    canvas.Draw_Line(5, 10, 5, 20);
    canvas.Present(false);
    // The end pixel is included by extending the quad one unit past the far end: x 347 to 679 for
    // the horizontal line, y 10 to 21 for the vertical one, each one unit thick.
    Expect_Corners(Corners(canvas, 0), {{347, 652}, {679, 652}, {679, 651}, {347, 651}});
    Expect_Corners(Corners(canvas, 1), {{5, 10}, {5, 21}, {6, 21}, {6, 10}});
}

TEST(Canvas, RecordsKeepTheDrawsAndTheirState) {
    Recording_Canvas canvas;
    auto image = Sheet(8, 8);
    canvas.Cls();
    canvas.Set_Color(1, 2, 3);
    canvas.Set_Blend(Blend_Mode::Additive);
    canvas.Draw_Image(*image, 4, 5);
    canvas.Draw_Rect(1, 2, 3, 4, false);
    canvas.Draw_Line(1, 2, 3, 4);
    // Records gather in Current until Present moves them to Last_Frame.
    ASSERT_EQ(canvas.Current().size(), 4u);
    canvas.Present(false);
    EXPECT_TRUE(canvas.Current().empty());
    const auto& r = canvas.Last_Frame();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].What, Draw_Record::Kind::Cls);
    EXPECT_EQ(r[1].What, Draw_Record::Kind::Image);
    EXPECT_EQ(r[1].Image_Id, image->Id());
    EXPECT_EQ(r[1].X, 4);
    EXPECT_EQ(r[1].State.Blue, 3);
    EXPECT_EQ(r[1].State.Blend, Blend_Mode::Additive);
    EXPECT_EQ(r[2].What, Draw_Record::Kind::Rect);
    EXPECT_EQ(r[3].What, Draw_Record::Kind::Line);
    // A line record keeps the second end's y, 4, in H.
    EXPECT_EQ(r[3].H, 4);

    // With records off, drawing still produces quads; only the record list stays empty.
    canvas.Keep_Records = false;
    canvas.Draw_Image(*image, 0, 0);
    canvas.Present(false);
    EXPECT_TRUE(canvas.Last_Frame().empty());
    EXPECT_EQ(canvas.Quads_Last_Frame(), 1);
}

TEST(Canvas, ImagesArePlacedOncePerCanvasAndAgainOnAnotherCanvas) {
    Probe_Canvas first, second;
    auto image = Sheet(16, 16);
    for (int i = 0; i < 3; ++i) first.Draw_Image(*image, 0, 0);
    // Only the first draw uploads; the later two reuse the placement on this canvas.
    EXPECT_EQ(first.Uploads, 2); // the page's white block, then the picture
    second.Draw_Image(*image, 0, 0);
    // The image keeps only the placement made by the canvas that placed it last, so the first
    // canvas must upload the picture again, without a new white block.
    first.Draw_Image(*image, 0, 0); // placed by the second canvas last: placed again here
    EXPECT_EQ(second.Uploads, 2);
    EXPECT_EQ(first.Uploads, 3);
}

TEST(Canvas, FullAtlasStartsAfreshAndLargePicturesGetTheirOwnPage) {
    Probe_Canvas canvas;
    canvas.Limit_Pages(256);
    std::vector<std::shared_ptr<Image>> images;
    // 200 x 200 pictures on 256 x 256 pages leave room for only one picture a page, so each draw
    // needs a page of its own.
    for (int i = 0; i < 6; ++i) images.push_back(Sheet(200, 200)); // one a page
    for (auto& image : images) canvas.Draw_Image(*image, 0, 0);
    canvas.Present(false);
    // Four pages fit the budget; the fifth picture starts the atlas afresh.
    EXPECT_EQ(canvas.Drops, 1);
    EXPECT_EQ(canvas.Quads_Last_Frame(), 6);
    // Each picture sits on its own page, so every quad needs its own draw call.
    EXPECT_EQ(canvas.Draw_Calls_Last_Frame(), 6);
    int uploads = canvas.Uploads;
    canvas.Draw_Image(*images[5], 0, 0); // still placed
    canvas.Draw_Image(*images[0], 0, 0); // forgotten by the fresh start
    // images[0] needs a new page, costing a white block and the picture, as on first placement.
    EXPECT_EQ(canvas.Uploads, uploads + 2);

    Probe_Canvas big; // textures up to 16384 wide, pages of 4096
    auto wide = Sheet(4100, 1);
    big.Draw_Image(*wide, 0, 0);
    ASSERT_EQ(big.Page_Sizes.size(), 1u);
    // A page of its own: the picture with its border, the white block beside it.
    EXPECT_EQ(big.Page_Sizes[0], std::make_pair(4102 + 4, 4));
    // 16400 exceeds the 16384 texture limit, so this draw adds no quad and only the wide picture's
    // quad is counted.
    auto huge = Sheet(16400, 1);
    big.Draw_Image(*huge, 0, 0); // beyond what the backend takes: nothing
    big.Present(false);
    EXPECT_EQ(big.Quads_Last_Frame(), 1);
}

TEST(Canvas, TextDrawsOneQuadPerVisibleGlyph) {
    auto data = Read_File("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (data.empty()) GTEST_SKIP() << "DejaVu Sans is not installed";
    auto font = Font::Load(data.data(), data.size(), 14);
    ASSERT_TRUE(font);
    Recording_Canvas canvas;
    // Without a font, widths are 0, and the following Draw_Text adds no record, as the two-record
    // check later shows.
    EXPECT_EQ(canvas.Text_Width("abc"), 0); // no font yet
    canvas.Draw_Text("no font", 0, 0);
    canvas.Set_Font(font.get());
    const std::string text = "AVA To: \xC3\xA9t\xC3\xA9";
    EXPECT_EQ(canvas.Text_Width(text), font->Text_Width(text));
    EXPECT_EQ(canvas.Text_Height(), font->Line_Height());
    canvas.Draw_Text(text, 10, 20);
    canvas.Draw_Text(text, 10, 20, true, true);
    canvas.Present(false);
    ASSERT_EQ(canvas.Last_Frame().size(), 2u);
    EXPECT_EQ(canvas.Draw_Calls_Last_Frame(), 1);
    // The UTF-8 text decodes to 11 characters, two of them spaces.
    const int glyphs = 9; // the spaces draw nothing
    ASSERT_EQ(canvas.Quads_Last_Frame(), 2 * glyphs);
    // The first glyph sits on the baseline, its bitmap offset from the pen.
    const Font::Glyph& a = font->Get_Glyph('A');
    Expect_Corners(Corners(canvas, 0), {{10.0f + a.Left, 20.0f + font->Ascent() - a.Top},
                                        {10.0f + a.Left + a.Width, 20.0f + font->Ascent() - a.Top},
                                        {10.0f + a.Left + a.Width, 20.0f + font->Ascent() - a.Top + a.Height},
                                        {10.0f + a.Left, 20.0f + font->Ascent() - a.Top + a.Height}});
    // Centred text moves by half its width and half its line height.
    const auto& v = canvas.Last_Vertices();
    // Centring subtracts half the width and half the line height, using integer division.
    EXPECT_FLOAT_EQ(v[0].X - v[size_t(glyphs) * 4].X, float(font->Text_Width(text) / 2));
    EXPECT_FLOAT_EQ(v[0].Y - v[size_t(glyphs) * 4].Y, float(font->Line_Height() / 2));
    // Glyph quads follow the advances and kerning: the last glyph's pen position.
    int pen = 0;
    char32_t previous = 0;
    size_t pos = 0, last_pen = 0;
    // Replays the pen walk: kerning with the previous character is added before each glyph,
    // last_pen keeps the pen where the final glyph starts, and the total must equal Text_Width.
    while (pos < text.size()) {
        char32_t ch = Utf8_Next(text, pos);
        if (previous) pen += font->Kerning(previous, ch);
        last_pen = size_t(pen);
        pen += font->Get_Glyph(ch).Advance;
        previous = ch;
    }
    const Font::Glyph& e = font->Get_Glyph(U'\u00E9');
    EXPECT_FLOAT_EQ(v[size_t(glyphs - 1) * 4].X, 10.0f + float(last_pen) + float(e.Left));
    EXPECT_EQ(pen, font->Text_Width(text));
}
