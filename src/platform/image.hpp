#pragma once
// A drawable picture: a pixmap cut into equal cells, numbered from 0 left to
// right and top to bottom, with a handle (the point that lands on the drawing
// position). Images are plain data: they are decoded before any window exists
// and the canvas uploads them lazily into its texture atlases. Several images
// can share one decoded picture (Share): each has its own cells and handle,
// while the pixels, the picking mask and the place in the atlas are kept once.

#include "platform/pixmap.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Image {
  public:
    // cell_w / cell_h of 0 mean the whole picture is one cell. cells of 0
    // means as many whole cells as fit. Returns null for an empty pixmap.
    static std::shared_ptr<Image> Create(Pixmap pixels, int cell_w = 0, int cell_h = 0, int cells = 0);
    // Another image over the same pixels, with its own cells and handle (0, 0).
    static std::shared_ptr<Image> Share(const Image& source, int cell_w = 0, int cell_h = 0, int cells = 0);

    int Width() const { return Cell_W; }  // one cell
    int Height() const { return Cell_H; } // one cell
    int Cells() const { return Cell_Count; }
    int Columns() const { return Cols; }
    bool Valid_Cell(int cell) const { return cell >= 0 && cell < Cell_Count; }

    void Set_Handle(float x, float y) { Handle_X = x, Handle_Y = y; }
    void Centre_Handle() { Handle_X = Cell_W / 2.0f, Handle_Y = Cell_H / 2.0f; }
    float Handle_X = 0, Handle_Y = 0;

    const Pixmap& Pixels() const { return Data->Source; }
    // Bytes of pixels, shared ones counted in full.
    size_t Pixel_Bytes() const { return Data->Source.Pixels.size(); }
    // Do two images show the same decoded pixels?
    bool Same_Pixels(const Image& other) const { return Data == other.Data; }
    // Top-left pixel of a cell inside Pixels().
    int Cell_X(int cell) const { return (cell % Cols) * Cell_W; }
    int Cell_Y(int cell) const { return (cell / Cols) * Cell_H; }

    // Pixel-exact picking: is the cell's pixel (x, y), counted from the cell's
    // top-left corner, opaque? Uses a 1-bit mask built on first use.
    bool Opaque_At(int cell, int x, int y) const;

    uint64_t Id() const { return Unique_Id; }

    // Where the canvas that last uploaded these pixels keeps them (see
    // canvas.cpp); shared by every image over the same pixels.
    struct Atlas_Place {
        uint32_t Canvas_Owner = 0;
        int32_t Canvas_Slot = -1;
    };
    Atlas_Place& Placement() const { return Data->Place; }

  private:
    struct Shared {
        Pixmap Source;
        std::vector<uint64_t> Mask; // one bit a pixel of Source, alpha >= 128
        Atlas_Place Place;
    };
    Image() = default;
    static std::shared_ptr<Image> Cut(std::shared_ptr<Shared> data, int cell_w, int cell_h, int cells);
    std::shared_ptr<Shared> Data;
    int Cell_W = 0, Cell_H = 0, Cell_Count = 0, Cols = 1;
    uint64_t Unique_Id = 0;
};

} // namespace platform
