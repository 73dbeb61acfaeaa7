/*
 * Finds map objects by tile with a linear scan that returns the first match. Sorts the list by
 * tile with Compare and moves null entries to the end.
 */
#include "world/map_object.hpp"

#include <algorithm>

std::shared_ptr<TTInfo> TTInfo::Get(const TObject_List& objects, int index) {
    for (const auto& object : objects)
        if (object && object->Tile == index) return object;
    return nullptr;
}

std::string TTInfo::Get_Script(const TObject_List& objects, int index) {
    const auto object = Get(objects, index);
    return object ? object->Script : std::string{};
}

int TTInfo::Compare(const TTInfo* other) const {
    if (!other || other->Tile == Tile) return 0;
    return Tile < other->Tile ? -1 : 1;
}

std::shared_ptr<TTInfo> GetExtTile(const TObject_List& objects, int index) {
    return TTInfo::Get(objects, index);
}

void Sort_Objects(TObject_List& objects) {
    // Null entries cannot be ordered by tile; they go last.
    std::stable_sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) {
        // With a null on either side, a non-null entry comes before a null one, and two nulls are
        // equal.
        if (!a || !b) return a && !b;
        return a->Compare(b.get()) < 0;
    });
}
