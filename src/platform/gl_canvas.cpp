// The OpenGL canvas: an SDL window with a GL context, the 1024 x 768 canvas as
// an off-screen framebuffer, and one streamed vertex buffer. Present draws the
// batches into the framebuffer, then scales it into the window.

#include "platform/canvas.hpp"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <epoxy/gl.h>

namespace platform {

namespace {

// The context made current last, so that a second canvas (the launcher then the
// game window) can live beside the first.
SDL_GLContext Current_Context = nullptr;

// u_xform holds a scale in xy and an offset in zw. Submit passes (2/W, -2/H, -1, 1), so x = 0 maps
// to -1, x = W to +1, y = 0 to +1 (the top) and y = H to -1.
const char* Vertex_Body = R"(
uniform vec4 u_xform;
IN vec2 a_pos;
IN vec2 a_uv;
IN vec4 a_color;
OUT vec2 v_uv;
OUT vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_pos * u_xform.xy + u_xform.zw, 0.0, 1.0);
}
)";

// The texture holds premultiplied colour; so does the vertex colour.
const char* Fragment_Body = R"(
uniform sampler2D u_texture;
IN vec2 v_uv;
IN vec4 v_color;
void main() {
    FRAG_COLOR = TEXTURE(u_texture, v_uv) * v_color;
}
)";

// Prepends a version line and macros so that one body compiles both as GLSL 330 core and as GLSL
// 120: IN and OUT become in/out or attribute/varying, and the fragment output becomes o_color or
// gl_FragColor.
std::string Shader_Source(bool core, bool vertex, const char* body) {
    std::string head;
    if (core) {
        head = "#version 330 core\n";
        head += vertex ? "#define IN in\n#define OUT out\n" : "#define IN in\nout vec4 o_color;\n";
        head += "#define FRAG_COLOR o_color\n#define TEXTURE texture\n";
    } else {
        head = "#version 120\n";
        head += vertex ? "#define IN attribute\n#define OUT varying\n" : "#define IN varying\n";
        head += "#define FRAG_COLOR gl_FragColor\n#define TEXTURE texture2D\n";
    }
    return head + body;
}

// Returns 0 on failure, after deleting the shader and copying at most 1023 characters of its log
// into log.
GLuint Compile(GLenum type, const std::string& source, std::string& log) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buffer[1024] = {};
        glGetShaderInfoLog(shader, sizeof buffer - 1, nullptr, buffer);
        log = buffer;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The Canvas base collects quads and calls Submit with them, and it manages the pages that this
// class backs with textures.
class GL_Canvas final : public Canvas {
  public:
    static std::unique_ptr<Canvas> Open(const Window_Options& options, std::string* error);
    ~GL_Canvas() override;

    Pixmap Grab() override;
    void Present(bool vsync) override;
    int Refresh_Rate() const override;
    void Set_Title(std::string_view title) override;
    void Set_Icon(const Pixmap& icon) override;
    void Show_System_Pointer(bool show) override;
    void Set_Fullscreen(bool on) override;
    // The new modes take effect at the next Present or Window_To_Canvas, both of which go through
    // Target.
    void Set_Scaling(Scale_Mode scaling, Filter_Mode filter) override {
        Scaling = scaling;
        Filter = filter;
    }
    void Window_To_Canvas(float wx, float wy, int& cx, int& cy) const override;

  protected:
    void Page_Created(int page, int width, int height) override;
    void Page_Upload(int page, int x, int y, int width, int height, const uint8_t* rgba) override;
    void Pages_Dropped() override;
    void Submit(const Canvas_Vertex* vertices, int quads, const Batch* batches, int batch_count) override;

  private:
    struct Rect {
        int X, Y, W, H;
    };
    // Private, so canvases are built only through Open.
    GL_Canvas() = default;
    bool Create_Window(const Window_Options& options, bool core, std::string& why);
    bool Set_Up_GL(std::string& why);
    // Skips the SDL call when this context is already the one recorded as current. It must come
    // before any GL call, because a second canvas may have made its own context current.
    void Make_Current() {
        if (Current_Context != Context) {
            SDL_GL_MakeCurrent(Window, Context);
            Current_Context = Context;
        }
    }
    void Bind_Vertices();
    void Ensure_Indices(int quads);
    Rect Target(int dw, int dh) const;

    // Lets the destructor quit only the video subsystem that Open started.
    bool Video_Started = false;
    SDL_Window* Window = nullptr;
    SDL_GLContext Context = nullptr;
    // Records which context was made, which picks the shader dialect and makes a vertex array
    // object mandatory.
    bool Core = true;
    GLuint Program = 0, Vertex_Array = 0, Vertex_Buffer = 0, Index_Buffer = 0;
    GLuint Framebuffer = 0, Framebuffer_Texture = 0;
    GLint Xform_Location = -1, Texture_Location = -1;
    // Indexed by page number; 0 means that page has no texture.
    std::vector<GLuint> Textures;
    std::vector<std::pair<int, int>> Texture_Sizes; // beside Textures
    // Textures of dropped pages, kept for the next pages of the same size:
    // a software renderer clears every new texture, 64 MB for a full page.
    struct Spare_Texture {
        GLuint Name;
        int W, H;
    };
    std::vector<Spare_Texture> Spare_Textures;
    // The number of quads the index buffer currently covers.
    int Index_Quads = 0;
    bool Layout_Set = false;
    // -1 matches neither 0 nor 1, so the first Present always sets the interval.
    int Swap_Interval = -1;
    // The filter now set on Framebuffer_Texture, so Present changes it only when Filter differs.
    GLint Shown_Filter = 0;
    Scale_Mode Scaling = Scale_Mode::Fit;
    Filter_Mode Filter = Filter_Mode::Linear;
};

// The steps are: start SDL video, refuse drivers that show nothing, create a window with a context
// (3.3 core, then 2.1), and set up GL. On any failure the unique_ptr destroys the canvas, and the
// destructor undoes what was made.
std::unique_ptr<Canvas> GL_Canvas::Open(const Window_Options& options, std::string* error) {
    auto fail = [error](const std::string& why) -> std::unique_ptr<Canvas> {
        if (error) *error = why;
        return nullptr;
    };
    std::unique_ptr<GL_Canvas> canvas(new GL_Canvas());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("cannot open a window: no display (") + SDL_GetError() + ")");
    // Set at once, so that a failure at any later point still ends in a matching
    // SDL_QuitSubSystem.
    canvas->Video_Started = true;
    // Without a display SDL falls back to drivers that show nothing; a window
    // nobody sees is no window, unless someone asked for it by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // A non-empty SDL_VIDEODRIVER counts as asking for the driver by name.
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) && !(asked && *asked))
        return fail("cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY reaches one)");
    std::string why;
    // OpenGL 3.3 core first; 2.1 for older drivers.
    if (!canvas->Create_Window(options, true, why)) {
        // Kept because the second attempt overwrites why.
        std::string core_why = why;
        if (!canvas->Create_Window(options, false, why)) return fail("cannot start OpenGL: " + core_why + "; " + why);
    }
    if (!canvas->Set_Up_GL(why)) return fail("cannot start OpenGL: " + why);
    canvas->Scaling = options.Scaling;
    canvas->Filter = options.Filter;
    return canvas;
}

// Destroys any earlier window and context, and resets all attributes, so the 2.1 attempt carries
// nothing over from the failed core attempt.
bool GL_Canvas::Create_Window(const Window_Options& options, bool core, std::string& why) {
    if (Context) SDL_GL_DeleteContext(Context), Context = nullptr;
    if (Window) SDL_DestroyWindow(Window), Window = nullptr;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, core ? 3 : 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, core ? 3 : 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, core ? SDL_GL_CONTEXT_PROFILE_CORE : 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Width and Height are the canvas size, used when the options give no window size.
    int w = options.Window_Width > 0 ? options.Window_Width : Width;
    int h = options.Window_Height > 0 ? options.Window_Height : Height;
    Window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!Window) {
        why = std::string("no window (") + SDL_GetError() + ")";
        return false;
    }
    Context = SDL_GL_CreateContext(Window);
    if (!Context) {
        why = std::string("no OpenGL ") + (core ? "3.3" : "2.1") + " context (" + SDL_GetError() + ")";
        return false;
    }
    // Cleared so that Make_Current always binds the new context, even if its handle equals the one
    // just deleted.
    Current_Context = nullptr;
    Make_Current();
    Core = core;
    return true;
}

bool GL_Canvas::Set_Up_GL(std::string& why) {
    // Framebuffer objects are core from GL 3.0, which libepoxy reports as 30; a 2.1 context needs
    // GL_ARB_framebuffer_object instead.
    if (!Core && epoxy_gl_version() < 30 && !epoxy_has_gl_extension("GL_ARB_framebuffer_object")) {
        why = "the driver has no framebuffer objects";
        return false;
    }
    GLint max_texture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture);
    // The framebuffer texture must hold the whole canvas, which is 1024 pixels wide.
    if (max_texture < 1024) {
        why = "textures are limited to " + std::to_string(max_texture) + " pixels";
        return false;
    }
    Set_Max_Texture_Size(max_texture);

    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, Shader_Source(Core, true, Vertex_Body), log);
    // The fragment shader is compiled only if the vertex shader compiled, so log holds the first
    // failure.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, Shader_Source(Core, false, Fragment_Body), log) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        why = "shader: " + log;
        return false;
    }
    Program = glCreateProgram();
    glAttachShader(Program, vs);
    glAttachShader(Program, fs);
    // Bound before linking so the attributes get locations 0, 1 and 2, the ones Bind_Vertices
    // uses; GLSL 120 has no layout qualifiers to fix them.
    glBindAttribLocation(Program, 0, "a_pos");
    glBindAttribLocation(Program, 1, "a_uv");
    glBindAttribLocation(Program, 2, "a_color");
    glLinkProgram(Program);
    // Deleting the shaders after the link is allowed: they live on while attached to Program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(Program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char buffer[1024] = {};
        glGetProgramInfoLog(Program, sizeof buffer - 1, nullptr, buffer);
        why = std::string("shader link: ") + buffer;
        return false;
    }
    Xform_Location = glGetUniformLocation(Program, "u_xform");
    Texture_Location = glGetUniformLocation(Program, "u_texture");
    glUseProgram(Program);
    // The sampler reads unit 0, the unit that Submit and Present activate.
    glUniform1i(Texture_Location, 0);

    // A core profile draws nothing without a bound vertex array; on 2.1 without the extension
    // Vertex_Array stays 0 and Bind_Vertices sets the layout on every call.
    if (Core || epoxy_has_gl_extension("GL_ARB_vertex_array_object")) glGenVertexArrays(1, &Vertex_Array);
    glGenBuffers(1, &Vertex_Buffer);
    glGenBuffers(1, &Index_Buffer);
    Bind_Vertices();
    // 8192 quads to start: 49152 indices, or 196608 bytes.
    Ensure_Indices(8192);

    glGenTextures(1, &Framebuffer_Texture);
    glBindTexture(GL_TEXTURE_2D, Framebuffer_Texture);
    // A null pointer allocates storage without contents; the glClear below fills it with black.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Width, Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Shown_Filter = GL_LINEAR;
    glGenFramebuffers(1, &Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Framebuffer_Texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        why = "the canvas framebuffer is incomplete";
        return false;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, Width, Height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // RGBA8 rows are always a multiple of 4 bytes, so an alignment of 4 adds no padding to tightly
    // packed pixel data.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        why = "OpenGL error " + std::to_string(e) + " while setting up";
        return false;
    }
    return true;
}

// Makes this canvas's context current first, because GL deletions act on the current context.
GL_Canvas::~GL_Canvas() {
    if (Context) {
        Make_Current();
        if (!Textures.empty()) glDeleteTextures(GLsizei(Textures.size()), Textures.data());
        for (const Spare_Texture& t : Spare_Textures) glDeleteTextures(1, &t.Name);
        if (Framebuffer) glDeleteFramebuffers(1, &Framebuffer);
        if (Framebuffer_Texture) glDeleteTextures(1, &Framebuffer_Texture);
        if (Vertex_Buffer) glDeleteBuffers(1, &Vertex_Buffer);
        if (Index_Buffer) glDeleteBuffers(1, &Index_Buffer);
        if (Vertex_Array) glDeleteVertexArrays(1, &Vertex_Array);
        if (Program) glDeleteProgram(Program);
        SDL_GL_MakeCurrent(Window, nullptr);
        SDL_GL_DeleteContext(Context);
        // Cleared so that another canvas's Make_Current does not skip binding its own context.
        if (Current_Context == Context) Current_Context = nullptr;
    }
    if (Window) SDL_DestroyWindow(Window);
    // Only the video part: input and audio belong to others.
    if (Video_Started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GL_Canvas::Bind_Vertices() {
    // Position as 2 floats (8 bytes), texture coordinates as 2 floats (8) and colour as 4 bytes
    // (4), 20 in all.
    static_assert(sizeof(Canvas_Vertex) == 20, "vertex layout");
    if (Vertex_Array) {
        glBindVertexArray(Vertex_Array);
        // The array remembers the layout once set.
        if (Layout_Set) return;
        Layout_Set = true;
    }
    glBindBuffer(GL_ARRAY_BUFFER, Vertex_Buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, Index_Buffer);
    const GLsizei stride = sizeof(Canvas_Vertex);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Canvas_Vertex, X)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Canvas_Vertex, U)));
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Canvas_Vertex, Color)));
}

// Grows to at least double the old size: with 8192 quads covered, a request for 9000 builds 16384.
// Each quad's vertices 0..3 form the triangles (0,1,2) and (0,2,3).
void GL_Canvas::Ensure_Indices(int quads) {
    if (quads <= Index_Quads) return;
    int count = std::max(quads, Index_Quads * 2);
    std::vector<GLuint> indices(size_t(count) * 6);
    for (int q = 0; q < count; ++q) {
        GLuint v = GLuint(q) * 4;
        GLuint* i = &indices[size_t(q) * 6];
        i[0] = v, i[1] = v + 1, i[2] = v + 2, i[3] = v, i[4] = v + 2, i[5] = v + 3;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, Index_Buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(), GL_STATIC_DRAW);
    Index_Quads = count;
}

// Keeps the page's texture if it already has the right size; otherwise it takes a spare of that
// size, and only failing both makes a new texture.
void GL_Canvas::Page_Created(int page, int width, int height) {
    Make_Current();
    if (Textures.size() <= size_t(page)) {
        Textures.resize(size_t(page) + 1, 0);
        Texture_Sizes.resize(size_t(page) + 1, {0, 0});
    }
    GLuint& name = Textures[size_t(page)];
    if (name && Texture_Sizes[size_t(page)] == std::pair(width, height)) return; // the page's texture as it is
    if (name) glDeleteTextures(1, &name);
    name = 0;
    // A spare texture of the size is taken as it is: its old texels are never
    // drawn, since every picture is uploaded with its transparent border.
    auto spare = std::find_if(Spare_Textures.begin(), Spare_Textures.end(),
                              [&](const Spare_Texture& t) { return t.W == width && t.H == height; });
    // The size is recorded before the spare branch returns, so both paths leave it set.
    Texture_Sizes[size_t(page)] = {width, height};
    if (spare != Spare_Textures.end()) {
        name = spare->Name;
        Spare_Textures.erase(spare);
        return;
    }
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Pages without a slot are ignored; rgba rows must be tightly packed, which the 4-byte unpack
// alignment allows.
void GL_Canvas::Page_Upload(int page, int x, int y, int width, int height, const uint8_t* rgba) {
    if (size_t(page) >= Textures.size()) return;
    Make_Current();
    glBindTexture(GL_TEXTURE_2D, Textures[size_t(page)]);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

// Textures are visited in page order, and spares already held count toward the two kept, so with
// two spares in hand every texture is deleted.
void GL_Canvas::Pages_Dropped() {
    Make_Current();
    // Two textures are kept for the pages to come; more would only hold memory.
    constexpr size_t Spares_Kept = 2;
    for (size_t i = 0; i < Textures.size(); ++i) {
        if (!Textures[i]) continue;
        if (Spare_Textures.size() < Spares_Kept)
            Spare_Textures.push_back({Textures[i], Texture_Sizes[i].first, Texture_Sizes[i].second});
        else
            glDeleteTextures(1, &Textures[i]);
    }
    Textures.clear();
    Texture_Sizes.clear();
}

// Draws into the framebuffer, not the window: all vertices are uploaded once, then each batch is
// drawn with its page's texture and its own clip rectangle.
void GL_Canvas::Submit(const Canvas_Vertex* vertices, int quads, const Batch* batches, int batch_count) {
    Make_Current();
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    glViewport(0, 0, Width, Height);
    glUseProgram(Program);
    glUniform4f(Xform_Location, 2.0f / Width, -2.0f / Height, -1.0f, 1.0f);
    glEnable(GL_BLEND);
    // Premultiplied blending: result = source + destination * (1 - source alpha).
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    Bind_Vertices();
    Ensure_Indices(quads);
    glBindBuffer(GL_ARRAY_BUFFER, Vertex_Buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(quads) * 4 * sizeof(Canvas_Vertex)), vertices, GL_STREAM_DRAW);
    for (int i = 0; i < batch_count; ++i) {
        const Batch& b = batches[i];
        // A batch whose page has no texture slot is skipped.
        if (size_t(b.Page) >= Textures.size()) continue;
        glBindTexture(GL_TEXTURE_2D, Textures[size_t(b.Page)]);
        // The canvas's row 0 is the framebuffer's top row.
        glScissor(b.Clip_X, Height - b.Clip_Y - b.Clip_H, b.Clip_W, b.Clip_H);
        glDrawElements(GL_TRIANGLES, b.Quads * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(size_t(b.First_Quad) * 6 * sizeof(GLuint)));
    }
    glDisable(GL_SCISSOR_TEST);
}

// For a 1024 x 768 canvas in a 2560 x 1440 drawable, Integer gives k = min(2, 1) = 1, so 1024 x
// 768 at (768, 336); Fit gives s = min(2.5, 1.875) = 1.875, so 1920 x 1440 at (320, 0).
GL_Canvas::Rect GL_Canvas::Target(int dw, int dh) const {
    if (Scaling == Scale_Mode::Integer) {
        int k = std::min(dw / Width, dh / Height);
        if (k >= 1) return Rect{(dw - Width * k) / 2, (dh - Height * k) / 2, Width * k, Height * k};
        // A window smaller than the canvas falls back to fitting.
    }
    float s = std::min(float(dw) / Width, float(dh) / Height);
    int w = std::max(1, int(std::lround(Width * s))), h = std::max(1, int(std::lround(Height * s)));
    return Rect{(dw - w) / 2, (dh - h) / 2, w, h};
}

// Sends the pending batches into the framebuffer, draws the framebuffer texture as one quad into
// the window, then swaps.
void GL_Canvas::Present(bool vsync) {
    Make_Current();
    Flush_Batches();
    End_Frame();
    // The window may have been resized since the last frame.
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(Window, &dw, &dh);
    // A drawable of zero size skips the drawing, but the swap below still happens.
    if (dw > 0 && dh > 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, dw, dh);
        glDisable(GL_SCISSOR_TEST);
        // Blending is off so the quad replaces the black clear instead of mixing with it.
        glDisable(GL_BLEND);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        Rect r = Target(dw, dh);
        glUseProgram(Program);
        glUniform4f(Xform_Location, 2.0f / float(dw), -2.0f / float(dh), -1.0f, 1.0f);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, Framebuffer_Texture);
        GLint filter = Filter == Filter_Mode::Nearest ? GL_NEAREST : GL_LINEAR;
        if (filter != Shown_Filter) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            Shown_Filter = filter;
        }
        // The framebuffer's rows run bottom to top.
        const float x0 = float(r.X), y0 = float(r.Y), x1 = float(r.X + r.W), y1 = float(r.Y + r.H);
        const uint32_t white = 0xFFFFFFFFu;
        const Canvas_Vertex quad[4] = {
            {x0, y0, 0, 1, white}, {x1, y0, 1, 1, white}, {x1, y1, 1, 0, white}, {x0, y1, 0, 0, white}};
        // The quad's 4 vertices use the first 6 entries of the index buffer.
        Bind_Vertices();
        glBindBuffer(GL_ARRAY_BUFFER, Vertex_Buffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    }
    int interval = vsync ? 1 : 0;
    if (interval != Swap_Interval) {
        // Some drivers refuse to change it; presenting still works.
        SDL_GL_SetSwapInterval(interval);
        Swap_Interval = interval;
    }
    SDL_GL_SwapWindow(Window);
}

// Row 0 of the result is copied from the last row read (767 for a height of 768), since
// glReadPixels returns rows bottom first. Alpha is forced to 255 so the image comes out opaque
// whatever blending left in the alpha channel.
Pixmap GL_Canvas::Grab() {
    Make_Current();
    Flush_Batches();
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    std::vector<uint8_t> rows(size_t(Width) * Height * 4);
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    Pixmap out(Width, Height);
    const size_t stride = size_t(Width) * 4;
    for (int y = 0; y < Height; ++y) {
        uint8_t* dst = &out.Pixels[size_t(y) * stride];
        std::memcpy(dst, &rows[size_t(Height - 1 - y) * stride], stride);
        for (size_t i = 3; i < stride; i += 4) dst[i] = 255;
    }
    return out;
}

// Returns 0 when windowed or when the rate is unknown; in SDL2 the FULLSCREEN_DESKTOP flag
// includes the SDL_WINDOW_FULLSCREEN bit.
int GL_Canvas::Refresh_Rate() const {
    if (!(SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN)) return 0;
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(Window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

void GL_Canvas::Set_Title(std::string_view title) {
    // Copied so that SDL gets a NUL-terminated string.
    SDL_SetWindowTitle(Window, std::string(title).c_str());
}

void GL_Canvas::Set_Icon(const Pixmap& icon) {
    if (icon.Empty()) return;
    // The surface only borrows the icon's pixels, which outlive it here; it is freed once
    // SDL_SetWindowIcon returns.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.Pixels.data()), icon.Width,
                                                              icon.Height, 32, icon.Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(Window, surface);
    SDL_FreeSurface(surface);
}

void GL_Canvas::Show_System_Pointer(bool show) {
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void GL_Canvas::Set_Fullscreen(bool on) {
    SDL_SetWindowFullscreen(Window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// A window of 1280 x 720 points with a 2560 x 1440 drawable maps point (640, 360) to pixel (1280,
// 720). Fit gives the rectangle (320, 0, 1920, 1440), so cx = floor(960 * 1024 / 1920) = 512 and
// cy = floor(720 * 768 / 1440) = 384. Points outside the picture clamp to its edges.
void GL_Canvas::Window_To_Canvas(float wx, float wy, int& cx, int& cy) const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(Window, &ww, &wh);
    SDL_GL_GetDrawableSize(Window, &dw, &dh);
    if (ww <= 0 || wh <= 0 || dw <= 0 || dh <= 0) {
        cx = cy = 0;
        return;
    }
    // Mouse positions come in window points; HiDPI drawables have more pixels.
    float px = wx * float(dw) / float(ww), py = wy * float(dh) / float(wh);
    Rect r = Target(dw, dh);
    cx = std::clamp(int(std::floor((px - float(r.X)) * Width / float(r.W))), 0, Width - 1);
    cy = std::clamp(int(std::floor((py - float(r.Y)) * Height / float(r.H))), 0, Height - 1);
}

} // namespace

// GL_Canvas lives in an anonymous namespace, so other files reach it only through this function.
std::unique_ptr<Canvas> Create_GL_Canvas(const Window_Options& options, std::string* error) {
    return GL_Canvas::Open(options, error);
}

} // namespace platform
