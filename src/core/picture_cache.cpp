/*
 * Keeps pictures in a newest-first list, with a map from each locator to its list node, so a
 * lookup or a move to the front needs no search.
 */
#include "core/picture_cache.hpp"

#include "platform/image.hpp"

std::shared_ptr<platform::Image> TPicture_Cache::Find(const std::string& locator) {
    auto it = Index.find(locator);
    if (it == Index.end()) {
        ++Misses;
        return nullptr;
    }
    ++Hits;
    // Splicing moves the node without invalidating the iterator held in Index.
    Order.splice(Order.begin(), Order, it->second);
    return it->second->Picture;
}

void TPicture_Cache::Keep(const std::string& locator, std::shared_ptr<platform::Image> picture) {
    if (!picture) return;
    auto it = Index.find(locator);
    if (it != Index.end()) {
        // Replacing a locator first takes off the old entry and its bytes, so each locator is
        // counted once.
        Kept_Bytes -= it->second->Picture->Pixel_Bytes();
        Order.erase(it->second);
        Index.erase(it);
    }
    Kept_Bytes += picture->Pixel_Bytes();
    Order.push_front(TEntry{locator, std::move(picture)});
    Index.emplace(locator, Order.begin());
    Trim();
}

void TPicture_Cache::Clear() {
    Order.clear();
    Index.clear();
    Kept_Bytes = 0;
}

// The newest picture stays even when it alone is over the budget.
void TPicture_Cache::Trim() {
    while (Kept_Bytes > Budget && Order.size() > 1) {
        const TEntry& oldest = Order.back();
        Kept_Bytes -= oldest.Picture->Pixel_Bytes();
        // Index is erased before pop_back because oldest refers into the list node.
        Index.erase(oldest.Locator);
        Order.pop_back();
    }
}
