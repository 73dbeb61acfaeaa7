#pragma once
// Pictures of the data pack, decoded into drawable images. A missing or
// damaged picture gives null: it then draws nothing.
//
// Every picture is decoded once and kept in the game's picture cache
// (TCore_State::Picture_Cache): each call gives a new image with its own cells
// and handle over the kept pixels. Pictures that change during a run (the
// map cache's automap pictures) are read with platform::Read_Picture instead.

#include <memory>
#include <string>
#include <vector>

struct TCore_State;

namespace platform {
class Image;
}

// The picture at a locator, cut into cells of cell_w x cell_h when given.
std::shared_ptr<platform::Image> Load_Picture(TCore_State& G, const std::string& locator, int cell_w = 0,
                                              int cell_h = 0, int cells = 0);

// The picture Gfx_Path + file.
std::shared_ptr<platform::Image> Load_Gfx(TCore_State& G, const std::string& file, int cell_w = 0, int cell_h = 0,
                                          int cells = 0);

// Decodes the pictures at these locators that are not kept yet, several at a
// time where the machine has cores, into the cache; later Load_Picture calls
// find them there. Missing or damaged pictures are left to Load_Picture, which
// says what is wrong with them.
void Preload_Pictures(TCore_State& G, const std::vector<std::string>& locators);

// The same in two steps, so that the caller can do other work while the
// pictures are decoded: Start reads the pictures (on the calling thread) and
// sets threads decoding them; Finish helps, waits and keeps them in the cache,
// in the order asked for. A preload dropped unfinished keeps nothing.
class TPicture_Preload {
  public:
    TPicture_Preload();
    TPicture_Preload(TPicture_Preload&&) noexcept;
    ~TPicture_Preload();
    void Start(TCore_State& G, const std::vector<std::string>& locators);
    void Finish(TCore_State& G);

  private:
    struct TBatch;
    std::unique_ptr<TBatch> Batch;
};
