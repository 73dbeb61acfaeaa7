#pragma once
// The 2D drawing layer. The game draws on a fixed 1024 x 768 canvas; drawing
// state (colour, alpha, blend, scale, rotation, font, viewport) is global, as
// the game's drawing code expects, and stays until changed.
//
// Every implementation shares the same CPU side: draws become quads in a few
// batches (texture atlas pages, per-vertex tint, premultiplied alpha so that
// additive glows share batches with alpha-blended sprites). Backends differ in
// what they do with the batches: OpenGL draws them, the recording canvas keeps
// a list of draws for tests.

#include "platform/font.hpp"
#include "platform/image.hpp"
#include "platform/pixmap.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Blend_Mode { Alpha, Additive };
enum class Scale_Mode { Fit, Integer }; // aspect-correct fit with black bars, or whole multiples
enum class Filter_Mode { Linear, Nearest };

struct Draw_State {
    int Red = 255, Green = 255, Blue = 255;
    float Alpha = 1.0f;
    Blend_Mode Blend = Blend_Mode::Alpha;
    float Scale_X = 1.0f, Scale_Y = 1.0f;
    float Rotation = 0.0f; // degrees, clockwise on screen, around the handle
    const Font* Font_Face = nullptr;
};

struct Window_Options {
    std::string Title = "Kael III";
    bool Fullscreen = false; // borderless desktop full screen
    int Window_Width = 1024, Window_Height = 768;
    Scale_Mode Scaling = Scale_Mode::Fit;
    Filter_Mode Filter = Filter_Mode::Linear;
    bool Vsync = true;
};

struct Draw_Record;

// A corner of a batched quad. The colour is premultiplied: bytes R, G, B, A in
// memory order; additive draws carry an alpha of 0.
struct Canvas_Vertex {
    float X, Y, U, V;
    uint32_t Color;
};

class Canvas {
  public:
    static constexpr int Width = 1024;
    static constexpr int Height = 768;

    virtual ~Canvas();

    // --- drawing state
    void Set_Color(int red, int green, int blue);
    void Set_Alpha(float alpha);
    void Set_Blend(Blend_Mode mode);
    void Set_Scale(float sx, float sy);
    void Set_Rotation(float degrees);
    void Set_Font(const Font* font);
    // White, alpha 1, alpha blending, scale 1, rotation 0 (the font stays).
    void Reset_State();
    const Draw_State& State() const;
    // Drawing is clipped to the viewport rectangle (canvas pixels).
    void Set_Viewport(int x, int y, int w, int h);
    void Reset_Viewport();
    void Set_Clear_Color(int red, int green, int blue);

    // --- drawing
    void Cls(); // fills the viewport with the clear colour
    // The cell's handle lands on (x, y). Cells outside the sheet draw nothing.
    void Draw_Image(const Image& image, float x, float y, int cell = 0);
    void Draw_Rect(float x, float y, float w, float h, bool filled = true);
    void Draw_Line(float x1, float y1, float x2, float y2);
    void Draw_Pixel(float x, float y);
    // (x, y) is the top-left corner of the text's line box unless centred.
    void Draw_Text(std::string_view utf8, float x, float y, bool centre_x = false, bool centre_y = false);
    int Text_Width(std::string_view utf8) const; // with the current font; 0 without one
    int Text_Height() const;                     // line height of the current font

    // --- frame
    // The canvas as it is now, 1024 x 768, as the player would see it.
    virtual Pixmap Grab() = 0;
    // Ends the frame: draws what is batched and shows it. With vsync the call
    // waits for the display; without, it returns at once.
    virtual void Present(bool vsync) = 0;
    // The display's refresh rate in Hz; 0 for a window or when unknown.
    virtual int Refresh_Rate() const { return 0; }
    virtual void Set_Title(std::string_view) {}
    virtual void Set_Icon(const Pixmap&) {}
    virtual void Show_System_Pointer(bool) {}
    virtual void Set_Fullscreen(bool) {}
    virtual void Set_Scaling(Scale_Mode, Filter_Mode) {}
    // Window (or drawable) pixels to canvas pixels, for pointer input. The
    // default is the identity.
    virtual void Window_To_Canvas(float wx, float wy, int& cx, int& cy) const;

    // Forgets where every picture lies in the texture atlas: each is placed
    // again when next drawn, in drawing order, so that the pictures of a new
    // scene (a new map) share as few pages, and so draw calls, as they can.
    void Reset_Atlas();
    // The same, but only once the pictures drawn from now on no longer fit in
    // the pages there are: a scene whose pictures are all placed already (a
    // map visited before) uploads nothing, and one that needs room still gets
    // its pictures placed together, in drawing order, from that point.
    void Reset_Atlas_When_Full();

    // --- statistics of the last presented frame, for benchmarks and tests
    int Draw_Calls_Last_Frame() const;
    int Quads_Last_Frame() const;
    // CPU time spent turning draws into batches during the last frame, microseconds:
    // from the frame's first quad to its submission (so it includes whatever the
    // caller does between draws; the benchmark does nothing else).
    int Batch_Us_Last_Frame() const;
    // Pages of the texture atlas now, and texels they hold (for memory checks).
    int Atlas_Pages() const;
    int64_t Atlas_Texels() const;

  protected:
    Canvas();
    struct Impl;
    std::unique_ptr<Impl> P;

    // --- for backends
    // One batch is one draw call: quads of one atlas page clipped to one viewport.
    struct Batch {
        int Page = 0;
        int Clip_X = 0, Clip_Y = 0, Clip_W = Width, Clip_H = Height;
        int First_Quad = 0, Quads = 0;
    };
    // Hands the batches built so far to Submit and starts new ones. Backends
    // call it from Present and Grab; the atlas calls it before starting afresh.
    void Flush_Batches();
    // Closes the frame's statistics; called by Present after its last flush.
    void End_Frame();
    // The largest texture side the backend can use; pages are at most 4096 square.
    void Set_Max_Texture_Size(int side);
    // The recording canvas: draws are passed to Record while *keep is true.
    void Enable_Recording(const bool* keep);
    virtual void Record(Draw_Record&& record);
    // An atlas page was made: a texture of that size, contents undefined until uploaded.
    virtual void Page_Created(int page, int width, int height);
    // Pixels for a rectangle of a page: premultiplied RGBA, rows tightly packed.
    virtual void Page_Upload(int page, int x, int y, int width, int height, const uint8_t* rgba);
    // Every page is gone (the atlas starts afresh); textures can be released.
    virtual void Pages_Dropped();
    // Draws the batches. Four vertices a quad: top-left, top-right, bottom-right, bottom-left
    // in the quad's own orientation; positions in canvas pixels.
    virtual void Submit(const Canvas_Vertex* vertices, int quads, const Batch* batches, int batch_count);
};

// What the recording canvas keeps of each draw.
struct Draw_Record {
    enum class Kind { Cls, Image, Rect, Line, Text } What = Kind::Image;
    uint64_t Image_Id = 0; // Image::Id()
    int Cell = 0;
    float X = 0, Y = 0, W = 0, H = 0; // position; size for rects, end point for lines
    std::string Text;
    Draw_State State;
};

class Recording_Canvas : public Canvas {
  public:
    Recording_Canvas();
    ~Recording_Canvas() override;
    Pixmap Grab() override; // a black canvas: nothing is rasterised
    void Present(bool vsync) override;
    // Draws since the last Present (or since creation), and those of the last presented frame.
    const std::vector<Draw_Record>& Current() const;
    const std::vector<Draw_Record>& Last_Frame() const;
    // The quads of the last presented frame, as OpenGL would have drawn them (kept with the records).
    const std::vector<Canvas_Vertex>& Last_Vertices() const { return Vertices_Last; }
    bool Keep_Records = true; // benchmarks turn it off

  protected:
    void Record(Draw_Record&& record) override;
    void Submit(const Canvas_Vertex* vertices, int quads, const Batch* batches, int batch_count) override;

  private:
    std::vector<Draw_Record> Records_Now, Records_Last;
    std::vector<Canvas_Vertex> Vertices_Now, Vertices_Last;
};

// Opens the game window with an OpenGL context. Returns null and explains in
// *error when there is no display or no usable OpenGL.
std::unique_ptr<Canvas> Create_GL_Canvas(const Window_Options& options, std::string* error);
std::unique_ptr<Canvas> Create_Recording_Canvas();

} // namespace platform
