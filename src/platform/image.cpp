/*
 * Cuts a decoded picture into equal cells. Create puts a fresh pixmap into a new Shared block,
 * while Share reuses another image's block. Both pass through Cut, which works out the cell size,
 * column count and cell count, and takes a process-wide id. Opaque_At fills the shared alpha mask
 * on its first call, so every image over the same pixels then reads the same bits.
 */
#include "platform/image.hpp"

#include <algorithm>
#include <atomic>

namespace platform {

namespace {
// Atomic so that images made on different threads get distinct ids; ids handed out start at 1.
std::atomic<uint64_t> Next_Image_Id{1};
}

std::shared_ptr<Image> Image::Cut(std::shared_ptr<Shared> data, int cell_w, int cell_h, int cells) {
    const Pixmap& pixels = data->Source;
    std::shared_ptr<Image> image(new Image());
    image->Cell_W = cell_w > 0 ? cell_w : pixels.Width;
    image->Cell_H = cell_h > 0 ? cell_h : pixels.Height;
    // Example: a 100 x 40 sheet with 32 x 16 cells gives Cols 3 and rows 2, so fit is 6, and
    // asking for 8 cells keeps 6.
    image->Cols = pixels.Width / image->Cell_W;
    int rows = pixels.Height / image->Cell_H;
    int fit = image->Cols * rows;
    // A sheet smaller than asked for keeps the cells it has; the missing ones draw nothing.
    image->Cell_Count = cells > 0 ? std::min(cells, fit) : fit;
    // A cell wider than the sheet gives Cols 0 and Cell_Count 0; Cols is raised to 1 so that
    // Cell_X and Cell_Y never divide by zero.
    if (image->Cols < 1) image->Cols = 1;
    image->Data = std::move(data);
    image->Unique_Id = Next_Image_Id++;
    return image;
}

std::shared_ptr<Image> Image::Create(Pixmap pixels, int cell_w, int cell_h, int cells) {
    if (pixels.Empty()) return nullptr;
    auto data = std::make_shared<Shared>();
    data->Source = std::move(pixels);
    return Cut(std::move(data), cell_w, cell_h, cells);
}

std::shared_ptr<Image> Image::Share(const Image& source, int cell_w, int cell_h, int cells) {
    return Cut(source.Data, cell_w, cell_h, cells);
}

bool Image::Opaque_At(int cell, int x, int y) const {
    if (!Valid_Cell(cell) || x < 0 || y < 0 || x >= Cell_W || y >= Cell_H) return false;
    const Pixmap& source = Data->Source;
    std::vector<uint64_t>& mask = Data->Mask;
    if (mask.empty()) {
        size_t n = size_t(source.Width) * source.Height;
        mask.assign((n + 63) / 64, 0);
        for (size_t i = 0; i < n; ++i)
            if (source.Pixels[i * 4 + 3] >= 128) mask[i / 64] |= uint64_t(1) << (i % 64);
    }
    // The index is into the whole sheet. Example: cell 4 with Cols 3 and 32 x 16 cells starts at
    // (32, 16).
    size_t i = size_t(Cell_Y(cell) + y) * source.Width + size_t(Cell_X(cell) + x);
    return (mask[i / 64] >> (i % 64)) & 1;
}

} // namespace platform
