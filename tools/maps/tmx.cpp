/*
 * Loads a Tiled .tmx file with pugixml into a TTmx: map attributes and properties, the gid range
 * of each tileset (following external .tsx files relative to the map's folder), tile layers
 * decoded to one gid per tile, and object layers with their objects. Read_Tmx drives the reading
 * and hands each tile layer to Read_Layer_Data, which handles CSV, base64 with optional zlib or
 * gzip through Inflate, or one XML element per tile. Problems are appended to the caller's list
 * with the path, and reading goes on past a bad tileset or layer so several are reported at once.
 * The map's shape itself is not checked here.
 */
#include "tmx.hpp"

#include <cstring>
#include <filesystem>
#include <pugixml.hpp>
#include <zlib.h>

namespace mapc {

namespace {

std::string Folder_Of(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

// Collects six bits per character and emits a byte whenever eight are ready: four characters give
// three bytes, two characters and padding give one byte with four bits left over. Padding and
// whitespace are skipped wherever they stand; any other character fails.
bool Decode_Base64(const std::string& text, std::vector<uint8_t>& out) {
    out.clear();
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else if (c == '=' || c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        else
            return false;
        // Old bits shift out of the top, which does no harm because each byte is read from just
        // above the remaining bit count.
        buffer = (buffer << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t(buffer >> bits));
        }
    }
    return true;
}

// zlib or gzip data (detected from the header).
bool Inflate(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, size_t expected) {
    // The output is sized to exactly the expected length, and success needs the stream to end with
    // that many bytes produced.
    out.assign(expected, 0);
    z_stream z{};
    // Adding 32 to the window bits makes zlib detect a zlib or gzip header by itself.
    if (inflateInit2(&z, 15 + 32) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = uInt(in.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    int status = inflate(&z, Z_FINISH);
    const size_t produced = out.size() - z.avail_out;
    inflateEnd(&z);
    return status == Z_STREAM_END && produced == expected;
}

// type defaults to "string"; a property name given twice keeps its last value.
void Read_Properties(const pugi::xml_node& owner, TProperties& out) {
    for (pugi::xml_node p : owner.child("properties").children("property")) {
        TProperty prop;
        prop.Type = p.attribute("type") ? p.attribute("type").value() : "string";
        // Multi-line strings are stored as the element's text.
        prop.Value = p.attribute("value") ? p.attribute("value").value() : p.text().get();
        out[p.attribute("name").value()] = prop;
    }
}

// On failure why holds a phrase that completes "layer NAME ...".
bool Read_Layer_Data(const pugi::xml_node& layer, int count, std::vector<uint32_t>& gids, std::string& why) {
    pugi::xml_node data = layer.child("data");
    if (!data) {
        why = "has no data";
        return false;
    }
    if (data.child("chunk")) {
        why = "is stored in chunks (an infinite map)";
        return false;
    }
    const std::string encoding = data.attribute("encoding").value();
    const std::string compression = data.attribute("compression").value();
    gids.clear();
    if (encoding == "csv") {
        const char* p = data.text().get();
        while (*p) {
            while (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t' || *p == ',') ++p;
            if (!*p) break;
            char* end = nullptr;
            unsigned long v = std::strtoul(p, &end, 10);
            if (end == p) {
                why = "holds something that is not a number in its CSV";
                return false;
            }
            gids.push_back(uint32_t(v));
            p = end;
        }
    } else if (encoding == "base64") {
        std::vector<uint8_t> raw, bytes;
        if (!Decode_Base64(data.text().get(), raw)) {
            why = "holds broken base64";
            return false;
        }
        if (compression.empty()) {
            bytes = std::move(raw);
        } else if (compression == "zlib" || compression == "gzip") {
            if (!Inflate(raw, bytes, size_t(count) * 4)) {
                why = "holds " + compression + " data that does not unpack to the layer's size";
                return false;
            }
        } else {
            why = "uses " + compression + " compression; save the map with CSV, base64, zlib or gzip layers";
            return false;
        }
        // Four little-endian bytes per gid; bytes past the last whole group are dropped, and the
        // size check below then fails.
        for (size_t i = 0; i + 3 < bytes.size(); i += 4)
            gids.push_back(uint32_t(bytes[i]) | uint32_t(bytes[i + 1]) << 8 | uint32_t(bytes[i + 2]) << 16 |
                           uint32_t(bytes[i + 3]) << 24);
    } else if (encoding.empty()) {
        for (pugi::xml_node t : data.children("tile")) gids.push_back(t.attribute("gid").as_uint());
    } else {
        why = "uses the unknown encoding \"" + encoding + "\"";
        return false;
    }
    // One check for all encodings: the layer must hold exactly one gid per tile.
    if (int(gids.size()) != count) {
        why = "holds " + std::to_string(gids.size()) + " tiles instead of " + std::to_string(count);
        return false;
    }
    return true;
}

} // namespace

bool Read_Tmx(const std::string& path, TTmx& out, std::vector<std::string>& errors) {
    const size_t errors_before = errors.size();
    auto fail = [&](const std::string& why) { errors.push_back(path + ": " + why); };
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    if (!parsed) {
        fail(std::string("not a readable Tiled map: ") + parsed.description() + " at byte " +
             std::to_string(parsed.offset));
        return false;
    }
    pugi::xml_node map = doc.child("map");
    if (!map) {
        fail("not a Tiled map (no <map> element)");
        return false;
    }
    // Cleared only after the file proved to be a map.
    out = TTmx{};
    out.Orientation = map.attribute("orientation").value();
    out.Stagger_Axis = map.attribute("staggeraxis").value();
    out.Stagger_Index = map.attribute("staggerindex").value();
    out.Width = map.attribute("width").as_int();
    out.Height = map.attribute("height").as_int();
    out.Tile_Width = map.attribute("tilewidth").as_int();
    out.Tile_Height = map.attribute("tileheight").as_int();
    out.Infinite = map.attribute("infinite").as_int() != 0;
    Read_Properties(map, out.Properties);

    for (pugi::xml_node ts : map.children("tileset")) {
        TTileset_Ref ref;
        ref.First_Gid = ts.attribute("firstgid").as_uint();
        pugi::xml_node def = ts;
        // Kept in the loop body so def, which may point into it, stays valid for the rest of the
        // iteration.
        pugi::xml_document tsx;
        if (ts.attribute("source")) {
            const std::string source = ts.attribute("source").value();
            const std::string file = (std::filesystem::path(Folder_Of(path)) / source).string();
            pugi::xml_parse_result r = tsx.load_file(file.c_str());
            if (!r) {
                fail("cannot read the tileset " + source + " (" + r.description() + ")");
                continue;
            }
            def = tsx.child("tileset");
        }
        ref.Name = def.attribute("name").value();
        ref.Tile_Count = def.attribute("tilecount").as_int();
        // A tileset without a firstgid or tile count is left out, so its gids later match no
        // tileset in Read_Layers.
        if (ref.First_Gid == 0 || ref.Tile_Count <= 0) {
            fail("the tileset \"" + ref.Name + "\" has no firstgid or no tile count");
            continue;
        }
        out.Tilesets.push_back(ref);
    }

    // A map without width or height gives 0, and every tile layer then fails below.
    const int count = out.Width * out.Height;
    // Children are read in document order, so layers keep Tiled's order.
    for (pugi::xml_node node : map.children()) {
        const std::string kind = node.name();
        const std::string name = node.attribute("name").value();
        if (kind == "layer") {
            TTile_Layer layer;
            layer.Name = name;
            std::string why;
            if (count <= 0 || !Read_Layer_Data(node, count, layer.Gids, why))
                fail("layer " + name + " " + (count <= 0 ? std::string("belongs to a map without a size") : why));
            else
                out.Tile_Layers.push_back(std::move(layer));
        } else if (kind == "objectgroup") {
            TObject_Layer layer;
            layer.Name = name;
            for (pugi::xml_node o : node.children("object")) {
                TMap_Object object;
                object.Id = o.attribute("id").as_int();
                object.Name = o.attribute("name").value();
                // Tiled 1.9 calls the type "class".
                object.Type = o.attribute("type") ? o.attribute("type").value() : o.attribute("class").value();
                object.X = o.attribute("x").as_double();
                object.Y = o.attribute("y").as_double();
                object.Width = o.attribute("width").as_double();
                object.Height = o.attribute("height").as_double();
                object.Gid = o.attribute("gid").as_uint();
                Read_Properties(o, object.Properties);
                layer.Objects.push_back(std::move(object));
            }
            out.Object_Layers.push_back(std::move(layer));
        } else if (kind == "group") {
            // Layers inside a group are not read, so a group is an error rather than silently
            // lost.
            fail("group layer " + name + ": the compiler reads top-level layers only; ungroup them");
        }
    }
    return errors.size() == errors_before;
}

} // namespace mapc
