// PNG pictures: decoding, cutting into cells and the picking mask.

#include "platform/image.hpp"
#include "platform/pixmap.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Pixmap pixels;
    std::string error;
    // Bytes that do not decode end the run; only decoded pictures go on to be cut and probed.
    if (!platform::Png_Decode(data, size, pixels, &error)) return 0;
    const int w = pixels.Width, h = pixels.Height;
    // Cells are half the picture on each side, so 9 by 7 gives 4 by 3; a side of one pixel gives
    // 0.
    auto image = platform::Image::Create(std::move(pixels), w > 1 ? w / 2 : 0, h > 1 ? h / 2 : 0, 0);
    if (image)
        for (int cell = -1; cell <= image->Cells(); ++cell)
            image->Opaque_At(cell, image->Width() / 2, image->Height() / 2);
    return 0;
}
