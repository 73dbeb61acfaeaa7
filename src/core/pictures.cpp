/*
 * Turns pack pictures into drawable images through the state's picture cache, so that each picture
 * is read and decoded once. Load_Picture keeps the whole image under its locator and hands every
 * caller a new shared view of it cut into cells. Load_Gfx only puts Gfx_Path in front of the file
 * name. TPicture_Preload reads the members one after another in Start and hands them to a decode
 * batch. Finish then keeps each result under the locator at the same index, so Start must come
 * before Finish.
 */
#include "core/pictures.hpp"

#include "core/state.hpp"
#include "platform/decode_pool.hpp"
#include "platform/files.hpp"
#include "platform/image.hpp"
#include "platform/media.hpp"
#include "platform/pixmap.hpp"

#include <set>

std::shared_ptr<platform::Image> Load_Picture(TCore_State& G, const std::string& locator, int cell_w, int cell_h,
                                              int cells) {
    // A cache hit skips reading the file, whichever cell sizes the caller asks for.
    auto whole = G.Picture_Cache.Find(locator);
    if (!whole) {
        // A damaged or oversized picture is named once on standard error.
        platform::Pixmap pixels;
        // A failure keeps nothing in the cache, so the next call for this locator reads the file
        // again.
        if (!platform::Read_Picture(G.Files, locator, pixels)) return nullptr;
        whole = platform::Image::Create(std::move(pixels));
        if (!whole) return nullptr;
        // The uncut image is kept; the cells are applied to each caller's own view.
        G.Picture_Cache.Keep(locator, whole);
    }
    // With the default zeros, the caller gets the picture's own cells.
    return platform::Image::Share(*whole, cell_w, cell_h, cells);
}

std::shared_ptr<platform::Image> Load_Gfx(TCore_State& G, const std::string& file, int cell_w, int cell_h, int cells) {
    return Load_Picture(G, G.Gfx_Path + file, cell_w, cell_h, cells);
}

struct TPicture_Preload::TBatch {
    std::vector<std::string> Wanted;
    std::unique_ptr<platform::Png_Decode_Batch> Decoding;
};

// Defined here rather than in the header because the unique_ptr of TBatch needs the complete type
// to be moved and destroyed.
TPicture_Preload::TPicture_Preload() = default;
TPicture_Preload::TPicture_Preload(TPicture_Preload&&) noexcept = default;
TPicture_Preload::~TPicture_Preload() = default;

void TPicture_Preload::Start(TCore_State& G, const std::vector<std::string>& locators) {
    // The pack is read on this thread, one member after another; decrypting
    // and decoding, which are most of the work, are shared out.
    auto batch = std::make_unique<TBatch>();
    std::vector<platform::Packed_Member> files;
    std::set<std::string> seen;
    for (const std::string& locator : locators) {
        // Skipped: pictures already cached, a locator listed twice (the second insert into seen
        // fails), and files that do not exist, which Load_Picture reports later.
        if (G.Picture_Cache.Has(locator) || !seen.insert(locator).second || !G.Files.Exists(locator)) continue;
        auto member = G.Files.Read_Packed(locator);
        if (!member) continue;
        // Wanted and files grow together, so entry i of the decoded results belongs to Wanted[i].
        batch->Wanted.push_back(locator);
        files.push_back(std::move(*member));
    }
    // With nothing to decode, Batch stays empty and Finish returns at once.
    if (files.empty()) return;
    batch->Decoding = std::make_unique<platform::Png_Decode_Batch>(std::move(files));
    Batch = std::move(batch);
}

void TPicture_Preload::Finish(TCore_State& G) {
    if (!Batch) return;
    std::vector<platform::Decoded_Picture> decoded = Batch->Decoding->Finish();
    // Kept in the order asked for, whichever thread finished first.
    for (size_t i = 0; i < decoded.size(); ++i)
        if (decoded[i].Ok)
            G.Picture_Cache.Keep(Batch->Wanted[i], platform::Image::Create(std::move(decoded[i].Pixels)));
    // Dropping the batch makes a second Finish a no-op.
    Batch.reset();
}

void Preload_Pictures(TCore_State& G, const std::vector<std::string>& locators) {
    TPicture_Preload preload;
    preload.Start(G, locators);
    preload.Finish(G);
}
