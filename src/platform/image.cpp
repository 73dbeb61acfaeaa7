#include "platform/image.hpp"

#include <algorithm>
#include <atomic>

namespace platform {

namespace {
std::atomic<uint64_t> Next_Image_Id{1};
}

std::shared_ptr<Image> Image::Create(Pixmap pixels, int cell_w, int cell_h, int cells) {
    if (pixels.Empty()) return nullptr;
    std::shared_ptr<Image> image(new Image());
    image->Cell_W = cell_w > 0 ? cell_w : pixels.Width;
    image->Cell_H = cell_h > 0 ? cell_h : pixels.Height;
    image->Cols = pixels.Width / image->Cell_W;
    int rows = pixels.Height / image->Cell_H;
    int fit = image->Cols * rows;
    // A sheet smaller than asked for keeps the cells it has; the missing ones draw nothing.
    image->Cell_Count = cells > 0 ? std::min(cells, fit) : fit;
    if (image->Cols < 1) image->Cols = 1;
    image->Source = std::move(pixels);
    image->Unique_Id = Next_Image_Id++;
    return image;
}

bool Image::Opaque_At(int cell, int x, int y) const {
    if (!Valid_Cell(cell) || x < 0 || y < 0 || x >= Cell_W || y >= Cell_H) return false;
    if (Mask.empty()) {
        size_t n = size_t(Source.Width) * Source.Height;
        Mask.assign((n + 63) / 64, 0);
        for (size_t i = 0; i < n; ++i)
            if (Source.Pixels[i * 4 + 3] >= 128) Mask[i / 64] |= uint64_t(1) << (i % 64);
    }
    size_t i = size_t(Cell_Y(cell) + y) * Source.Width + size_t(Cell_X(cell) + x);
    return (Mask[i / 64] >> (i % 64)) & 1;
}

} // namespace platform
