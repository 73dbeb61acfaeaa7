#pragma once
// Decoded pictures of the pack by locator, kept across map changes and
// screens: coming back to a map, meeting a creature kind again or opening a
// screen a second time decodes nothing, and shares the pixels (and their place
// in the canvas's atlas) with the pictures already shown. The least recently
// used pictures go first once the kept pixels pass the budget; a picture still
// in use lives on with its users.

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

namespace platform {
class Image;
}

class TPicture_Cache {
  public:
    static constexpr size_t Default_Budget = size_t(160) << 20; // bytes of pixels

    explicit TPicture_Cache(size_t budget = Default_Budget) : Budget(budget) {}

    // The whole picture kept under locator, or null; a hit makes it the newest.
    std::shared_ptr<platform::Image> Find(const std::string& locator);
    // Keeps a whole picture (one cell) under locator, then trims to the budget.
    void Keep(const std::string& locator, std::shared_ptr<platform::Image> picture);
    bool Has(const std::string& locator) const { return Index.count(locator) != 0; }
    void Clear();

    size_t Bytes() const { return Kept_Bytes; }
    size_t Count() const { return Index.size(); }
    uint64_t Hits = 0, Misses = 0;

  private:
    struct TEntry {
        std::string Locator;
        std::shared_ptr<platform::Image> Picture;
    };
    void Trim();
    size_t Budget;
    size_t Kept_Bytes = 0;
    std::list<TEntry> Order; // newest first
    std::map<std::string, std::list<TEntry>::iterator, std::less<>> Index;
};
