/*
 * Checks TTInfo's empty defaults, the lookups that find an object by tile in a list that may hold
 * null entries, ordering by tile through Compare and Sort_Objects, and the TFire_Tile pair.
 */
#include "world/map_object.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Makes a shared object holding just a tile and an optional script.
std::shared_ptr<TTInfo> Object_At(int tile, std::string script = {}) {
    auto o = std::make_shared<TTInfo>();
    o->Tile = tile;
    o->Script = std::move(script);
    return o;
}

TEST(MapObject, NewObjectIsEmpty) {
    const TTInfo o;
    EXPECT_EQ(o.Tile, 0);
    EXPECT_EQ(o.Description, "");
    EXPECT_EQ(o.Description2, "");
    EXPECT_EQ(o.HP + o.MAX_HP + o.XT_FLAG + o.Lock + o.Trap + o.Value + o.State, 0);
    EXPECT_EQ(o.Script, "");
    ASSERT_EQ(o.Item.size(), 8u);
    for (const TItem& item : o.Item) {
        EXPECT_EQ(item.Item_Category, 0);
        EXPECT_EQ(item.Description, "");
    }
}

TEST(MapObject, GetFindsTheFirstObjectOnTheTile) {
    // The null entry is skipped, and of the two objects on 5050 the earlier one wins; GetExtTile
    // gives the same answer as Get.
    TObject_List objects = {Object_At(300, "a"), nullptr, Object_At(5050, "first"), Object_At(5050, "second")};
    EXPECT_EQ(TTInfo::Get(objects, 5050), objects[2]);
    EXPECT_EQ(GetExtTile(objects, 5050), objects[2]);
    EXPECT_EQ(TTInfo::Get(objects, 300), objects[0]);
    EXPECT_EQ(TTInfo::Get(objects, 301), nullptr);
    EXPECT_EQ(TTInfo::Get({}, 0), nullptr);
    EXPECT_EQ(TTInfo::Get_Script(objects, 5050), "first");
    // Get_Script gives an empty string when no object is on the tile.
    EXPECT_EQ(TTInfo::Get_Script(objects, 777), "");
}

TEST(MapObject, CompareOrdersByTile) {
    const TTInfo a = *Object_At(10), b = *Object_At(20), c = *Object_At(10);
    EXPECT_EQ(a.Compare(&b), -1);
    EXPECT_EQ(b.Compare(&a), 1);
    EXPECT_EQ(a.Compare(&c), 0);
    // Comparing with null gives 0, the same as equal tiles.
    EXPECT_EQ(a.Compare(nullptr), 0);
}

TEST(MapObject, SortObjectsByTile) {
    // Sorting puts null entries after all objects and keeps equal tiles in their original order.
    TObject_List objects = {Object_At(900, "x"), Object_At(5), nullptr, Object_At(900, "y"), Object_At(40)};
    Sort_Objects(objects);
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_EQ(objects[0]->Tile, 5);
    EXPECT_EQ(objects[1]->Tile, 40);
    EXPECT_EQ(objects[2]->Script, "x"); // equal tiles keep their order
    EXPECT_EQ(objects[3]->Script, "y");
    EXPECT_EQ(objects[4], nullptr);
}

TEST(MapObject, FireTile) {
    TFire_List fires = {{5050, 3}, {5051, 1}};
    EXPECT_EQ(fires[0].Tile, 5050);
    EXPECT_EQ(fires[1].Duration, 1);
    EXPECT_EQ(TFire_Tile{}.Tile, 0);
    EXPECT_EQ(TFire_Tile{}.Duration, 0);
}

} // namespace
