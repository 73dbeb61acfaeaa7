#!/usr/bin/env python3
"""Checks the map compiler on small hand-made Tiled maps: what it accepts, the
bytes it writes, and the errors and warnings it gives for broken maps.

    python3 test_compiler.py --mapc PATH/kael3_mapc --tiled content/tiled
"""

import argparse
import base64
import os
import shutil
import subprocess
import sys
import tempfile
import zlib

FIRST = {"iso_base": 1, "iso_basedecals": 129, "iso_obj": 641, "iso_walls": 897, "iso_objdecals": 1057,
         "barrier": 1217, "tile_codes": 1473, "large_objects": 1729}


def tmx(layers=None, props=None, objects="", creatures="", attrs=None, encoding="csv"):
    """A 100 x 200 map of grass (Base 1) with the given changes."""
    a = dict(orientation="staggered", width="100", height="200", tilewidth="64", tileheight="32", infinite="0",
             staggeraxis="y", staggerindex="odd")
    a.update(attrs or {})
    layers = layers or {}
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<map version="1.8" ' + " ".join('%s="%s"' % kv for kv in a.items()) + ">"]
    p = {"Entry_Tile": ("int", "10745"), "Map_Display_Name": ("string", "Test")}
    p.update(props or {})
    out.append(" <properties>")
    for k, (t, v) in p.items():
        if v is not None:
            out.append('  <property name="%s" type="%s" value="%s"/>' % (k, t, v))
    out.append(" </properties>")
    for name, gid in FIRST.items():
        out.append(' <tileset firstgid="%d" source="../tiled/%s.tsx"/>' % (gid, name))
    for i, name in enumerate(("Base", "Base_Decal", "Obj", "Obj_Decal", "Barrier", "Tile_Code")):
        if layers.get(name) == "absent":
            continue
        gids = [1 if name == "Base" else 0] * 20000
        for t, g in (layers.get(name) or {}).items():
            gids[t] = g
        out.append(' <layer id="%d" name="%s" width="100" height="200">' % (i + 1, name))
        if encoding == "csv":
            out.append('  <data encoding="csv">' + ",".join(map(str, gids)) + "</data>")
        else:
            raw = b"".join(g.to_bytes(4, "little") for g in gids)
            data = base64.b64encode(zlib.compress(raw)).decode()
            out.append('  <data encoding="base64" compression="zlib">' + data + "</data>")
        out.append(" </layer>")
    out.append(' <objectgroup id="7" name="Objects">' + objects + "</objectgroup>")
    out.append(' <objectgroup id="8" name="Creatures">' + creatures + "</objectgroup>")
    out.append("</map>")
    return "\n".join(out)


def point(tile):
    c, r = tile % 100, tile // 100
    return 'x="%d" y="%d"' % (c * 64 + 32 + 32 * (r & 1), r * 16 + 16)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--mapc", required=True)
    ap.add_argument("--tiled", required=True)
    args = ap.parse_args()
    work = tempfile.mkdtemp(prefix="kael3_mapc_")
    failures = []
    try:
        shutil.copytree(args.tiled, os.path.join(work, "tiled"), ignore=shutil.ignore_patterns("images"))
        os.makedirs(os.path.join(work, "maps"))
        out_dir = os.path.join(work, "out")

        def run(name, text):
            path = os.path.join(work, "maps", name + ".tmx")
            with open(path, "w") as f:
                f.write(text)
            r = subprocess.run([args.mapc, "--out", out_dir, path], capture_output=True, text=True)
            return r.returncode, r.stderr

        def expect(what, ok, detail=""):
            if not ok:
                failures.append(what + (": " + detail if detail else ""))

        chest = ('<object id="1" %s><properties><property name="Description" value="a chest."/>'
                 '<property name="Item_0" value="Torch"/><property name="Lock" type="int" value="3"/>'
                 '</properties><point/></object>' % point(11460))
        wolf = ('<object id="2" name="Grey Wolf" %s><properties><property name="ID" type="int" value="3"/>'
                '<property name="Facing" type="int" value="2"/></properties><point/></object>' % point(10040))
        good = tmx(layers={"Obj": {11460: FIRST["iso_obj"] + 16, 300: FIRST["iso_walls"] + 64,
                                   400: FIRST["large_objects"] + 1},
                           "Tile_Code": {11460: FIRST["tile_codes"] + 2, 400: FIRST["tile_codes"] + 21},
                           "Barrier": {11460: FIRST["barrier"] + 1}},
                   objects=chest + ('<object id="3" %s><properties><property name="Description2" '
                                    'value="great_portal.png"/></properties><point/></object>' % point(400)),
                   creatures=wolf)
        code, err = run("5050", good)
        expect("a good map compiles", code == 0 and not err, err)
        with open(os.path.join(out_dir, "5050.map"), "rb") as f:
            data = f.read()
        # Twelve lines (the name "Test", the parallax "EMPTY"), 4 bytes, 9 ints, 3 empty lines.
        header = 12 * 2 + len("Test") + len("EMPTY") + 4 + 9 * 4 + 3 * 2
        expect("tiles follow the header", len(data) > header + 20000 * 7, str(len(data)))
        tile = data[header + 11460 * 7: header + 11460 * 7 + 7]
        expect("the chest tile", tile == bytes([1, 1, 0, 17, 0, 0, 2]), tile.hex())
        wall = data[header + 300 * 7 + 3: header + 300 * 7 + 5]
        expect("a wall is Obj 320", int.from_bytes(wall, "little") == 320, wall.hex())
        large = data[header + 400 * 7 + 3: header + 400 * 7 + 5]
        expect("a large object is Obj 1001", int.from_bytes(large, "little") == 1001, large.hex())
        expect("the object's contents are names", b"Torch\r\nEMPTY\r\n" in data)
        with open(os.path.join(out_dir, "5050.ent"), "rb") as f:
            ent = f.read()
        expect("the creature record", ent == bytes([3, 40, 100, 2]) + b"\r\n", ent.hex())

        code, err = run("zlibbed", tmx(layers={"Obj": {11460: FIRST["iso_obj"] + 16},
                                               "Tile_Code": {11460: FIRST["tile_codes"] + 2},
                                               "Barrier": {11460: FIRST["barrier"] + 1}},
                                       objects=chest, creatures=wolf, encoding="zlib"))
        expect("zlib layers compile", code == 0, err)

        bad = [
            ("a tile of the wrong tileset", tmx(layers={"Obj": {10745: FIRST["iso_base"] + 3}}),
             "layer Obj, tile 10745 (45,107): a tile of tileset iso_base, which this layer cannot hold"),
            ("a flipped tile", tmx(layers={"Base": {205: 0x80000000 | 2}}),
             "layer Base, tile 205 (5,2): the tile is flipped or rotated"),
            ("no entry tile", tmx(props={"Entry_Tile": ("int", None)}), "Entry_Tile is missing"),
            ("an entry outside", tmx(props={"Entry_Tile": ("int", "20000")}), "Entry_Tile is 20000, outside"),
            ("a bad property", tmx(objects=chest.replace('value="3"', 'value="three"'),
                                   layers={"Tile_Code": {11460: FIRST["tile_codes"] + 2}}),
             "layer Objects, object 1 on tile 11460 (60,114): property Lock is not a whole number"),
            ("a creature on the border", tmx(creatures=wolf.replace(point(10040), point(10000))),
             "stands on the map's border"),
            ("not staggered", tmx(attrs={"orientation": "isometric"}), "must be a staggered map"),
            ("no floor layer", tmx(layers={"Base": "absent"}), "layer Base: missing"),
            ("a path in the parallax", tmx(props={"Parallax_Image": ("string", "../x.png")}), "Parallax_Image"),
            ("a line break in a script", tmx(props={"Exit_Script": ("string", "a&#10;b")}), "holds a line break"),
        ]
        for what, text, message in bad:
            code, err = run("broken", text)
            expect(what + " is refused", code != 0, err)
            expect(what + " is explained", message in err and "broken.tmx" in err, err)
        code, err = run("warned", tmx(objects=chest))
        expect("an object without a code compiles", code == 0, err)
        expect("an object without a code is warned about", "warning:" in err and "Tile_Code is 0" in err, err)
        code, err = run("bad name!", tmx())
        expect("a file name that is no map name is refused", code != 0 and "the map's name" in err, err)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for f in failures:
        print("FAIL:", f)
    print("%d problems" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
