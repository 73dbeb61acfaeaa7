#!/usr/bin/env python3
"""Draws the first maps of Varnholm as Tiled maps (content/maps/*.tmx).

The maps are generated once and then belong to the map authors: edit them in
Tiled. Running this again overwrites them, so only do that for a fresh start.

    python3 tools/maps/generate_maps.py [--out content/maps] [--only NAME ...]

Coordinates are ground units (see mapgen.py): u 0..100 east, v 0..100 south;
a tile (column c, row r) sits at about u = c, v = r / 2.
"""

import argparse
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mapgen import AB, CR, Map, Noise, T, from_AB, neighbours, tile_at  # noqa: E402

# --- floors (iso_base)
MEADOW = (1, 2, 3, 4)
LIGHT_GRASS = (5, 6, 7, 8)
FOREST_FLOOR = (9, 10, 11, 12, 13, 14, 15)
MOSS = (16,)
DIRT = (17, 18, 19)
SAND = (20,)
ROAD = (21, 22, 23)
ROCKY = (24,)
COBBLE = (25, 26, 27)
BEACH = (28,)
PAVED = (29, 30, 31, 32)
WOOD = (33, 34, 35, 36, 37, 38, 39, 40)
RUBBLE = (41,)
FLAGSTONE = (42, 43, 44, 45, 46, 47)
MUD = (67,)
CARPET = (77, 78, 79, 80)
SNOW = (81, 82, 83, 84)
SNOW_GRASS = (85, 86, 87, 88)
MELTING_SNOW = (89, 90, 91, 92)
ASH = (98, 99, 100)
VOLCANIC = (101, 102, 103, 104)
SALT = (105, 106, 107, 108)
SWAMP = 110

# --- walls (iso_walls): left = a "\" wall's piece, right = a "/" wall's
PLASTER = dict(left=320, right=321, both=322, door_right=330, door_left=332)
PLASTER_LOW = dict(left=326, right=327)
STONE = dict(left=328, right=329, both=322, door_right=330, door_left=332)
LOGS = dict(left=304, right=305, both=306, door_right=314, door_left=316)
LOGS_LOW = dict(left=307, right=308)
PALISADE = dict(left=384, right=385, both=386, door_right=314, door_left=316)

# --- objects (iso_obj)
TREES = (251, 252, 253, 254, 255)
BUSHES = (61, 62, 63, 64)
RUSTLING = (129, 130, 131, 132, 133)
GRASSES = (98, 113, 114, 115, 116)
FLOWERS = (97,)
ROCKS = (99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112)
FENCES = (117, 118, 119, 120, 121, 122, 123)
REEDS = (82,)

# --- decals (iso_basedecals)
PEBBLES = (1, 2, 3, 4, 5, 6)
TUFTS = (8, 9, 10, 11, 12, 13, 14, 15)
LEAVES = (16, 17, 18, 19, 20, 21, 22)
DETAIL = tuple(range(41, 61))
SCORCH = 24
BONES = (197, 198)
# Transitions: eight decals per floor kind, the floor fading in from directions 1..8.
FADE = dict(ash=65, volcanic=73, rocky=81, dirt=121, snow=129, meadow=137, dark_grass=145, cracked=153, salt=201,
            mud=217, beach=225, soot=233)
SOOT = (90, 91, 92, 93)  # burnt ground that covers a whole tile
SCORCHES = tuple(range(94, 100))  # scorch marks and ash of different shapes and sizes


def container(desc, slots=("RANDOM",), **extra):
    props = dict(Description=desc, State=1)
    for i, s in enumerate(slots):
        props["Item_%d" % i] = s
    props.update(extra)
    return props


def chest(slots=("RANDOM",)):
    return (17, 1, 2, container("a sturdy chest.", slots, HP=40, MAX_HP=40))


def barrel():
    return (13, 1, 11, container("a barrel.", ("RANDOM",), HP=15, MAX_HP=15))


def crate():
    return (15, 1, 2, container("a wooden crate.", ("RANDOM",), HP=20, MAX_HP=20))


def cupboard():
    return (5, 1, 2, container("a cupboard.", ("RANDOM",), HP=25, MAX_HP=25))


def drawers():
    return (9, 1, 2, container("a chest of drawers.", ("RANDOM",), HP=25, MAX_HP=25))


def prop(obj, barrier=1):
    return (obj, barrier, 0, None)


def bed():
    return prop(39 + 0)


def table():
    return prop(28)


def header(m, display, flags, entry, music, ambience, trees, colour, encounters, parallax="EMPTY", **more):
    day = "amb_%s_day.wav" % ambience if ambience != "wind" else "amb_wind.wav"
    night = "amb_%s_night.wav" % ambience if ambience != "wind" else ""
    m.props = {
        "Map_Header_Line": "Varnholm map " + m.name,
        "Map_Display_Name": display,
        "First_Visit_Script": more.get("first", ""),
        "Reentry_Script": more.get("reentry", ""),
        "Exit_Script": "",
        "Parallax_Image": parallax,
        "Music_Track_1": "vh_%s.ogg" % music[0],
        "Music_Track_2": "vh_%s.ogg" % music[1],
        "Day_Ambience": day,
        "Night_Ambience": night,
        "Random_Sound_1": more.get("random1", ""),
        "Random_Sound_2": more.get("random2", ""),
        "Encounter_Creature_1": encounters[0],
        "Encounter_Creature_2": encounters[1],
        "Ambient_Colour": colour,
        "Parallax_X": 0,
        "Parallax_Y": 0,
        "Cloud_X": 0,
        "Cloud_Y": 0,
        "Map_Flags": flags,
        "Entry_Tile": entry,
        "Tree_Set": trees,
    }
    m.keep_free.add(entry)
    m.must_reach[entry] = "the entry tile"


def ground(m, main, patches=(), patch_scale=9.0, patch_level=0.62):
    """Fills the map with the main floor, then noisy patches of other floors."""
    for t in range(len(m.L["Base"])):
        m.L["Base"][t] = m.rng.choice(main)
    for i, (floors, level) in enumerate(patches):
        noise = Noise(m.seed * 31 + i, patch_scale, 3)
        for t in range(len(m.L["Base"])):
            u, v = m.uv[t]
            # A little jitter frays the edge of a patch, as a painter's would be.
            if noise(u, v) + m.rng.uniform(-0.035, 0.035) > level:
                m.L["Base"][t] = m.rng.choice(floors)


def floor_kind(m, floors):
    floors = set(floors)
    return lambda t: m.L["Base"][t] in floors


def decal_kind(m, decals):
    decals = set(decals)
    return lambda t: m.L["Base_Decal"][t] in decals


def burn_crater(m, entry):
    """The blast burnt the ground black around the hero, with a ragged edge, and
    left marks of scattered fire beyond. It runs after everything else and has
    its own random stream, so the rest of the map is laid out as before."""
    burn = random.Random(m.seed * 7 + 3)
    cu, cv = m.uv[entry]
    edge = Noise(m.seed + 11, 2.5, 2)
    for t in m.near(cu, cv, 6.0):
        if m.L["Base_Decal"][t] in BONES:
            continue
        if m.L["Base_Decal"][t] == SCORCH:
            m.L["Base_Decal"][t] = 0
        u, v = m.uv[t]
        d = math.hypot(u - cu, (v - cv) * 1.15) + (edge(u, v) - 0.5) * 1.6
        if d < 2.4 or t == entry:
            m.L["Base_Decal"][t] = burn.choice(SOOT)
        elif d > 3.4 and m.L["Base_Decal"][t] == 0 and burn.random() < 0.25 * (6.0 - d) / 2.6:
            m.L["Base_Decal"][t] = burn.choice(SCORCHES)


def in_patches(m, first, second, seed, scale=4.0, share=0.5, tiles=None, keep=()):
    """Two floors that were mixed tile by tile (salt crust and cracked earth,
    dirt and mud) laid in patches of their own instead, the first on about
    `share` of the ground. Own random stream: the rest of the map stays as it
    was laid."""
    noise, pick, both = Noise(seed, scale, 2), random.Random(seed), set(first + second)
    level = 0.5 + (share - 0.5) * 0.4  # the noise gathers around 0.5
    for t in everywhere(m) if tiles is None else tiles:
        if m.L["Base"][t] in both and t not in keep:
            m.L["Base"][t] = pick.choice(first if noise(*m.uv[t]) < level else second)


# Ground detail that a transition may replace.
DETAIL_DECALS = PEBBLES + TUFTS + LEAVES + DETAIL


def crossing_road(m, edge, lo, hi, inward, **road):
    """A road from the middle of a crossing to a point inside the map."""
    mid = (lo + hi) / 2.0
    if edge == "N":
        start = (mid + 0.5, 0.0)
    elif edge == "S":
        start = (mid + 0.5, 100.5)
    elif edge == "W":
        start = (0.0, (mid + 1) / 2.0)
    else:
        start = (100.5, (mid + 1) / 2.0)
    pts = [start] + list(inward)
    return m.paint_road(pts, **road)


def everywhere(m):
    return range(len(m.L["Base"]))


def finish(m, entry):
    for t in m.keep_free:
        if m.L["Base"][t] in (0, 97, 111, 112, 113):
            m.L["Base"][t] = m.rng.choice(MEADOW)
        m.clear_above_floor(t)
    m.check(entry)


# ---------------------------------------------------------------------------
# weeping_mountain: the slopes and the blast crater where the hero wakes.

def weeping_mountain():
    m = Map("weeping_mountain", 1101)
    entry = 11662
    # The plan gives this map the sky parallax (parallax_sky.png); a parallax
    # picture the pack lacks ends the game, so it is set once the picture exists.
    header(m, "Weeping Mountain", 302, entry, ("valley", "cinder"), "wind", 7, 0xF0E4D8, (1, 4))
    # Dark volcanic rock, grey scree and ash in broad sweeps; snow on the summit.
    ground(m, VOLCANIC, [(ROCKY, 0.6), (ASH, 0.68)], patch_scale=12.0)
    snow_line = Noise(7, 9.0)
    for t in everywhere(m):
        u, v = m.uv[t]
        line = 9 + 7 * snow_line(u, v)
        if v < line:
            m.L["Base"][t] = m.rng.choice(SNOW)
        elif v < line + 2.5 and m.rng.random() < (line + 2.5 - v) / 2.5:
            m.L["Base"][t] = m.rng.choice(MELTING_SNOW)
    for edge in "NESW":
        m.border(edge, "snowcliff" if edge == "N" else "rockcliff", (), depth=3.0, extra=3.0)

    # The crater: scorched ash around the hero, the remains of a prospector, the chest.
    cu, cv = m.uv[entry]
    crater = m.blob(cu, cv, 7.5, 6.0, 0.2)
    m.floor(crater, ASH)
    for t in m.blob(cu, cv, 9.5, 8.0, 0.15):
        if t not in crater:
            m.L["Base"][t] = m.rng.choice(ASH)
            if m.rng.random() < 0.45:
                m.wall(t, m.rng.choice((99, 100, 101, 102, 44, 45, 46)))
    # Marks the blast left; burn_crater() below draws the burnt ground over them.
    for t in m.near(cu, cv, 3.2):
        if t != entry and m.rng.random() < 0.6:
            m.L["Base_Decal"][t] = SCORCH
    m.L["Base_Decal"][entry] = SCORCH
    m.reserved |= set(crater)
    m.keep_free |= set(n for _, n in neighbours(entry))
    m.add_object(11460, 2, obj=91, barrier=1, **container(
        "a battered, iron-bound chest.", ("Water Skin", "Torch", "Bread", "Small Gold (1-9)", "Healing Elixir I"),
        Script="no_crime", HP=50, MAX_HP=50))
    m.L["Base_Decal"][11258] = BONES[0]
    m.add_object(11258, 3, Description="the remains of a prospector, half buried in ash.", Script="note 1",
                 **{"Item_%d" % i: "EMPTY" for i in range(8)})
    m.must_reach[11460] = "the starting chest"
    m.must_reach[11258] = "the prospector's remains"

    # A path winds down to the south exit toward Rockhammer, and up to the vent.
    down = m.paint_road([(cu, cv + 3), (58, 68), (52, 80), (50.5, 96.0)], width=2.2, floors=DIRT + ROCKY,
                        edge_floors=VOLCANIC, wobble_by=1.0)
    up = m.paint_road([(cu - 2, cv - 4), (56, 45), (52, 30), (50.5, 17.0)], width=2.0, floors=DIRT + ROCKY,
                      edge_floors=VOLCANIC, wobble_by=1.0)
    m.exit(19450, 85, "a steep path down to Rockhammer.", "map_port 5050 6270")
    m.keep_free.add(19250)
    m.must_reach[19450] = "the way down"

    # A ragged ridge runs across the upper slope; the vent gate is set in its
    # southern face, and the cave mouth behind the gate is reached only through it.
    ridge = m.along([(14, 22), (26, 16), (38, 13.5), (50.5, 13.5), (62, 13), (74, 11), (86, 15)], 4.2, 0.35)
    for t in ridge:
        if t == 3050 or m.uv[t][1] > 15.6:
            continue
        m.wall(t, m.rng.choice((378, 379, 380, 376, 377)))
        m.L["Base"][t] = m.rng.choice(VOLCANIC)
        m.reserved.add(t)
    for t in (2650, 2750, 2749, 2851, 2849, 2950, 2949, 2951, 3049, 3051, 2948, 3048, 3052, 2952):
        m.wall(t, m.rng.choice((378, 379, 380)))
        m.reserved.add(t)
    m.L["Base"][3050] = 101
    m.add_object(3050, 5, obj=332, barrier=1, Description="a heavy iron gate set into the rock.",
                 Description2="Vent Gate Key", Lock=11, State=1, HP=200, MAX_HP=200)
    m.exit(2850, 404, "the dark mouth of a vent, breathing warm air.", "map_port cinder_halls 19050")
    m.keep_free.add(3250)
    m.must_reach[3050] = "the vent gate"

    # The hot spring east of the crater.
    spring = m.blob(71, 62, 3.0, 2.2, 0.15)
    m.paint_water([t for t in spring if t != 12070], deep=(114, 115), shallow=(116, 117))
    m.clear_above_floor(12070)
    m.L["Base"][12070] = 53
    m.add_object(12070, 16, obj=86, barrier=1, Description="a hot spring, bubbling from the rock.")
    m.must_reach[12070] = "the hot spring"
    m.paint_road([(cu + 3, cv), (68, 60.5)], width=1.4, floors=ROCKY, edge_floors=VOLCANIC, wobble_by=0.5)

    # Lava seeps and rock spires on the upper slope, boulders everywhere.
    for (u, v, ru, rv) in ((30, 30, 3.5, 2.0), (72, 26, 2.5, 1.6), (24, 58, 2.0, 1.4)):
        for t in m.blob(u, v, ru, rv, 0.3):
            if t not in m.reserved and t not in m.keep_free:
                m.clear_above_floor(t)
                m.L["Base"][t] = 109
                m.reserved.add(t)
    m.scatter(everywhere(m), ROCKS, 0.035, barrier=1, spacing=1)
    # Outcrops of bare rock down the slopes.
    for _ in range(14):
        u, v = m.rng.uniform(8, 92), m.rng.uniform(22, 92)
        for t in m.blob(u, v, m.rng.uniform(1.2, 2.6), m.rng.uniform(0.8, 1.8), 0.4):
            if t not in m.reserved and t not in m.keep_free and m.free_floor(t):
                m.wall(t, m.rng.choice((378, 379, 380)))
    m.scatter([t for t in everywhere(m) if m.uv[t][1] > 55], (81, 58, 59), 0.02, barrier=1, spacing=1)
    m.decals(everywhere(m), PEBBLES, 0.1)
    m.creatures_in(m.blob(48, 24, 8, 4), 2, "Cave Bat", 3)
    m.creatures_in(m.blob(35, 70, 8, 6), 1, "Giant Rat", 2)
    finish(m, entry)
    burn_crater(m, entry)
    m.smooth([VOLCANIC, ROCKY, ASH], 1102)
    m.blend([(floor_kind(m, VOLCANIC), FADE["volcanic"]), (floor_kind(m, ROCKY), FADE["rocky"]),
             (floor_kind(m, DIRT), FADE["dirt"]), (floor_kind(m, ASH), FADE["ash"]),
             (floor_kind(m, SNOW + MELTING_SNOW), FADE["snow"]), (decal_kind(m, SOOT), FADE["soot"])],
            over=DETAIL_DECALS)
    return m


# ---------------------------------------------------------------------------
# 5050 Rockhammer: the dwarf town below the mountain.

def rockhammer():
    m = Map("5050", 5050)
    entry = 10745
    header(m, "Rockhammer", 334, entry, ("rockhammer", "valley"), "town", 3, 0xFFF0DC, (1, 4))
    ground(m, MEADOW, [(LIGHT_GRASS, 0.58), (DIRT, 0.76)])
    # The mountain's foot: rock to the north-east.
    rockn = Noise(55, 10.0)
    for t in everywhere(m):
        u, v = m.uv[t]
        d = math.hypot(u - 100, v) - (46 + 8 * rockn(u, v))
        if d < 0 or (d < 4 and m.rng.random() < 0.5 - d / 8):
            m.L["Base"][t] = m.rng.choice(VOLCANIC)
    scree = Noise(56, 7.0)
    for t in everywhere(m):
        u, v = m.uv[t]
        if m.L["Base"][t] in VOLCANIC and scree(u, v) + m.rng.uniform(-0.03, 0.03) > 0.58:
            m.L["Base"][t] = ROCKY[0]
    for _ in range(16):
        u, v = m.rng.uniform(62, 96), m.rng.uniform(4, 38)
        if math.hypot(u - 100, v) > 44:
            continue
        for t in m.blob(u, v, m.rng.uniform(1.0, 2.4), m.rng.uniform(0.8, 1.6), 0.4):
            m.wall(t, m.rng.choice((378, 379, 380, 352, 353)))
            m.reserved.add(t)
    m.border("N", "hedge", [(44, 50)])
    m.border("S", "forest", [(44, 52)])
    m.border("W", "forest", [(96, 112)])
    m.border("E", "cliff", [(96, 112)])

    # The town square and its streets.
    plaza = m.blob(47, 54, 7.5, 6.0, 0.1)
    m.floor(plaza, PAVED)
    m.reserved |= set(plaza)
    crossing_road(m, "N", 44, 50, [(47.5, 14), (46.5, 30), (47, 48)], floors=COBBLE, edge_floors=DIRT)
    crossing_road(m, "S", 44, 52, [(48.5, 86), (48, 70), (47, 60)], floors=COBBLE, edge_floors=DIRT)
    crossing_road(m, "W", 96, 112, [(14, 52.5), (30, 53), (40, 54)], floors=COBBLE, edge_floors=DIRT)
    crossing_road(m, "E", 96, 112, [(86, 52.5), (70, 53), (55, 54)], floors=COBBLE, edge_floors=DIRT)
    # The road up to the Weeping Stair.
    m.paint_road([(53, 48), (60, 40), (66, 34), (70.5, 32.0)], width=2.2, floors=ROAD, edge_floors=ROCKY)
    m.exit(6070, 406, "the Weeping Stair, climbing toward the smoking crater.", "map_port weeping_mountain 19250")
    m.keep_free.add(6270)
    m.must_reach[6070] = "the Weeping Stair"
    for t in (5870, 5871, 5869, 5970, 5969, 6069, 6071, 5971):
        if m.L["Obj"][t] == 0:
            m.wall(t, m.rng.choice((378, 379, 380, 352, 353)))

    qt = m.waystone(entry, 1)
    m.L["Base"][qt] = PAVED[0]

    # Buildings around the square: (name, a0, b0, length, depth, walls, floors, door, furniture)
    def house(name, a, b, length, depth, walls, floors, door, things, low=PLASTER_LOW, locked=None):
        inside, door_tile = m.building(a, b, length, depth, walls, floors, door, low_front=low, locked=locked)
        m.furnish(inside, things)
        if door_tile is not None:
            m.path_from(door_tile, floors=COBBLE)
        return inside, door_tile

    # Thane's hall, west of the square; its cellar stair leads down to the vault.
    m.exit(9030, 409, "a stair down into the Thane's cellar.", "map_port rockhammer_vault 19050")
    hall, _ = house("hall", *m.around(9030, 11, 9), 11, 9, STONE, FLAGSTONE, ("se", 4),
                    [chest(), prop(147), prop(148), table(), table(), prop(35), prop(36), barrel()])
    m.must_reach[9030] = "the cellar stair"
    # The library, north-west of the square.
    library, _ = house("library", *AB(T(34, 64)), 7, 6, STONE, FLAGSTONE, ("se", 2),
          [prop(43), prop(151), prop(152), drawers(), table()])
    # The forge, east of the north road.
    forge, _ = house("forge", *AB(T(53, 78)), 7, 6, STONE, FLAGSTONE + RUBBLE, ("sw", 3),
                     [prop(26), prop(77, 1), crate(), barrel(), prop(51), prop(52)])
    # The Cracked Anvil inn, south-east of the square.
    inn, _ = house("inn", *AB(T(56, 118)), 9, 7, PLASTER, WOOD, ("sw", 4),
          [prop(39), prop(40), prop(41), prop(42), table(), table(), prop(29), prop(30), barrel(), barrel(),
           cupboard()])
    # The shrine, south-west.
    shrine, _ = house("shrine", *AB(T(36, 122)), 6, 5, STONE, FLAGSTONE, ("se", 2), [prop(37), prop(77), prop(38)])
    # The store, east of the square.
    store, _ = house("store", *AB(T(60, 100)), 7, 6, PLASTER, WOOD, ("sw", 3),
          [crate(), crate(), barrel(), barrel(), cupboard(), drawers(), table()])
    # The hero's loft: locked; the bed inside is the player's own.
    loft, _ = house("loft", *AB(T(38, 134)), 5, 4, PLASTER, WOOD, ("se", 1), [cupboard()],
                    locked=dict(Lock=11, Description2="Loft Key"))
    bed_tile = [t for t in loft if m.free_floor(t)][0]
    m.add_object(bed_tile, 9, obj=41, barrier=1, Description="your own bed under the eaves.",
                 Script="special_event 4")
    # Miners' cottages along the east road.
    for i, (c, r) in enumerate(((70, 96), (76, 112), (64, 132), (28, 110))):
        house("cottage", *AB(T(c, r)), 5, 4, LOGS, WOOD, ("sw", 2), [bed(), barrel(), table()], low=LOGS_LOW)

    # A well and market stalls on the square, lamps at the corners.
    well = T(49, 104)
    m.add_object(well, 16, obj=86, barrier=1, Description="the town well.")
    m.must_reach[well] = "the well"
    for t in (T(43, 100), T(51, 110), T(43, 110), T(52, 100)):
        if m.free_floor(t) and t not in m.keep_free:
            m.wall(t, 350)
    m.scatter(plaza, (13, 15, 16, 47), 0.05, barrier=1, spacing=1)

    # Gardens, rocks, bushes.
    green = [t for t in everywhere(m) if m.L["Base"][t] in MEADOW + LIGHT_GRASS]
    m.groves([t for t in green if m.uv[t][1] > 62 or m.uv[t][0] < 26], 9, floors=FOREST_FLOOR)
    m.forest(green, 0.02)
    m.scatter(everywhere(m), ROCKS, 0.02, barrier=1, spacing=1)
    m.scatter(green, FLOWERS + GRASSES, 0.05)
    m.decals(everywhere(m), TUFTS + PEBBLES, 0.07)

    # People of the town.
    m.creatures_in(plaza, 147, "Town Guard", 2)
    m.creatures_in(m.road, 147, "Town Guard", 2)
    m.creatures_in(plaza, 106, "Off-duty Miner", 2)
    m.creatures_in(m.blob(62, 40, 8, 6), 52, "Miner", 3)
    m.creatures_in(plaza, 50, "Villager", 2)
    m.creatures_in(m.road, 51, "Villager", 2)
    m.creatures_in(m.blob(12, 20, 8, 8), 1, "Giant Rat", 2)
    # The named persons, each where he works; the inn keeps a spot where a guest wakes.
    m.person(library, 102, "Hrodna Quillbeard")
    m.person(hall, 103, "Thane Bolgar Ironwell")
    m.person(forge, 104, "Dagny Flintforge")
    m.person(inn, 105, "Ostrid Barrelby")
    m.person(shrine, 107, "Brother Anselm")
    m.person(store, 108, "Mirela Tallow")
    m.person(inn, 156, "Envoy Durrik")
    m.guest_bed(inn)
    finish(m, entry)
    return m


# ---------------------------------------------------------------------------
# 5049 Stonebrook Vale: farmland, a hamlet, the mill on the brook, and wolves.

def stonebrook():
    m = Map("5049", 5049)
    entry = 10050
    header(m, "Stonebrook Vale", 350, entry, ("valley", "rockhammer"), "meadow", 1, 0xFFF0DC, (3, 4))
    ground(m, MEADOW, [(LIGHT_GRASS, 0.55), (DIRT, 0.74)])
    m.border("N", "forest", [(48, 54)])
    m.border("S", "hedge", [(44, 50)])
    m.border("W", "forest", [(88, 100)])
    m.border("E", "forest", [(60, 76)])

    # The brook: from the north-east hills to the south-west.
    brook = m.along([(82, -2), (74, 18), (62, 34), (52, 50), (38, 64), (22, 78), (8, 96), (-2, 104)], 3.0, 0.3)
    m.paint_water(brook, deep=(111, 112), shallow=(114, 115, 116), shore=SAND + DIRT)
    # The roads, meeting at the hamlet, crossing the brook at a ford.
    crossing_road(m, "N", 48, 54, [(51, 12), (49, 30), (50, 44)])
    crossing_road(m, "S", 44, 50, [(47.5, 88), (49, 70), (50.5, 52)])
    crossing_road(m, "W", 88, 100, [(12, 47), (28, 48), (44, 49)])
    crossing_road(m, "E", 60, 76, [(88, 34.5), (70, 38), (56, 46)])

    # The hamlet east of the ford.
    def house(a, b, length, depth, walls, floors, door, things, low):
        inside, door_tile = m.building(a, b, length, depth, walls, floors, door, low_front=low)
        m.furnish(inside, things)
        if door_tile is not None:
            m.path_from(door_tile)
        return inside

    house(*AB(T(58, 88)), 5, 4, LOGS, WOOD, ("sw", 2), [bed(), table(), barrel()], LOGS_LOW)
    house(*AB(T(64, 104)), 6, 4, LOGS, WOOD, ("sw", 2), [bed(), bed(), cupboard(), table()], LOGS_LOW)
    house(*AB(T(56, 116)), 5, 5, PLASTER, WOOD, ("se", 2), [bed(), drawers(), table()], PLASTER_LOW)
    house(*AB(T(70, 90)), 4, 4, LOGS, WOOD, ("sw", 1), [crate(), barrel()], LOGS_LOW)
    # The mill on the brook's east bank.
    mill = house(*AB(T(36, 124)), 7, 6, PLASTER, WOOD, ("se", 3), [crate(), crate(), barrel(), prop(51), prop(52),
                                                                     prop(47)], PLASTER_LOW)
    # Fields with fences, south of the hamlet.
    for (cu, cv, ru, rv) in ((70, 64, 9, 5), (30, 30, 8, 5), (76, 20, 7, 4)):
        field = m.blob(cu, cv, ru, rv, 0.05)
        for t in field:
            if t in m.reserved:
                continue
            m.clear_above_floor(t)
            m.L["Base"][t] = m.rng.choice(DIRT)
            if (t // 100) % 4 < 2 and m.rng.random() < 0.7:
                m.L["Obj"][t] = m.rng.choice((98, 113, 114))
        for t in m.blob(cu, cv, ru + 1.2, rv + 1.2, 0.02):
            if t not in field and t not in m.reserved and m.free_floor(t) and m.rng.random() < 0.8:
                m.wall(t, m.rng.choice(FENCES))
        m.reserved |= set(field)

    # Woods to the north-west where the wolves den.
    wood = m.blob(20, 16, 16, 12, 0.3)
    m.forest(wood, 0.3, undergrowth=0.4, floors=FOREST_FLOOR)
    green = [t for t in everywhere(m) if m.L["Base"][t] in MEADOW + LIGHT_GRASS]
    m.groves(green, 10, floors=FOREST_FLOOR)
    m.forest(green, 0.015)
    m.scatter(green, FLOWERS + GRASSES, 0.06)
    m.scatter(everywhere(m), ROCKS, 0.012, barrier=1, spacing=1)
    m.decals(everywhere(m), TUFTS, 0.08)

    den = m.blob(22, 16, 7, 5)
    m.creatures_in(den, 32, "Greymuzzle", 1)
    m.creatures_in(den, 3, "Grey Wolf", 4)
    m.creatures_in(m.blob(84, 86, 8, 6), 4, "Wild Boar", 2)
    m.creatures_in(m.blob(64, 56, 8, 8), 55, "Farmer", 3)
    m.creatures_in(m.blob(62, 50, 6, 5), 50, "Villager", 2)
    m.person(m.blob(62, 50, 6, 5), 144, "Wren Ashdown")
    finish(m, entry)
    return m


# ---------------------------------------------------------------------------
# 4949 Elderoak Forest: old oaks, the rangers' camp, the Warden-stone and the
# thorn path to the Hollow, and Ulgolek's Grove.

THORN_PATH = (5112, 5213, 5512, 5413, 5313, 5613, 5513, 5414, 5713, 5614, 5514, 5814, 5714, 5615, 5914, 5815, 5715,
              6015, 5915, 5816, 6115, 6016, 5916, 6216, 6116, 6017, 6117)


def elderoak():
    m = Map("4949", 4949)
    entry = 9641
    header(m, "Elderoak Forest", 94, entry, ("elderoak", "valley"), "forest", 2, 0xD0E0C0, (3, 5),
           reentry="cond_quest 17 3 ; special_event 7 ; quest 17 9 ; convert_obj 2771 1001")
    ground(m, FOREST_FLOOR, [(MOSS, 0.64), (MEADOW, 0.7)])
    m.border("N", "forest", [(8, 20)])
    m.border("S", "forest", [(36, 44)])
    m.border("W", "forest", [(92, 104)])
    m.border("E", "forest", [(88, 100)])

    # Paths through the wood, meeting at the rangers' camp.
    road = dict(floors=DIRT + FOREST_FLOOR[:1], edge_floors=MOSS, width=2.0)
    crossing_road(m, "N", 8, 20, [(16, 12), (26, 20), (36, 30), (40, 44)], **road)
    crossing_road(m, "S", 36, 44, [(40.5, 86), (42, 66), (41, 52)], **road)
    crossing_road(m, "W", 92, 104, [(10, 49), (26, 49), (36, 48.5)], **road)
    crossing_road(m, "E", 88, 100, [(88, 47), (70, 44), (54, 46), (44, 48)], **road)
    m.paint_road([(58, 44), (64, 32), (70, 22), (71.5, 17.5)], **road)
    # The rangers' camp: a clearing with tents and a fire.
    camp = m.blob(41, 48, 6.0, 5.0, 0.15)
    m.floor(camp, MEADOW + DIRT)
    m.reserved |= set(camp)
    m.waystone(entry, 3)
    for t, obj in ((T(38, 92), 83), (T(39, 92), 84), (T(45, 100), 83), (T(46, 100), 84), (T(36, 100), 27)):
        m.wall(t, obj, barrier=1)
    m.L["Tile_Code"][T(36, 100)] = 25
    m.furnish([t for t in camp if m.uv[t][1] < 46], [crate(), barrel(), prop(51)])

    # The Warden-stone, and the thorns that close the path to the Hollow beyond it.
    stone = 4711
    stone_area = m.blob(12, 23, 4.0, 2.5, 0.1)
    m.floor(stone_area, MEADOW)
    m.reserved |= set(stone_area)
    m.paint_road([(14.5, 12), (13, 20), (12, 22.5)], **road)
    m.exit(stone, 394, "an ancient Warden-stone, its face worn smooth by centuries of rain.",
           "cond_quest 116 0 ; user_input (Scribe the ward-word upon the stone) ; cond_input (VERDANCE) zap ; "
           "special_event 2")
    m.must_reach[stone] = "the Warden-stone"
    # The Hollow: a ring of dense wood with the Rootway in its heart.
    hollow = m.blob(19, 35.5, 7.0, 5.5, 0.1)
    ring = [t for t in m.blob(19, 35.5, 10.0, 9.0, 0.05) if t not in hollow]
    m.block(ring, "forest")
    m.floor(hollow, MOSS + FOREST_FLOOR)
    m.reserved |= set(hollow)
    path = set(THORN_PATH)
    for t in m.along([(13, 25.5), (15.5, 31)], 3.6):
        if t not in hollow and t not in path:
            m.block([t], "forest")
    for t in THORN_PATH:
        m.clear_above_floor(t)
        m.L["Base"][t] = m.rng.choice(MOSS + FOREST_FLOOR)
        m.wall(t, m.rng.choice(BUSHES))
        m.reserved.add(t)
    m.exit(7020, 400, "a hollow among the roots, sloping down into the dark.", "map_port ulgolek_roots 19050")
    m.keep_free.add(7220)

    # Ulgolek's Grove in the north-east: a ring of standing stones round the old tree.
    grove = m.blob(71.5, 16, 6.0, 5.0, 0.1)
    m.floor(grove, MEADOW + LIGHT_GRASS)
    m.reserved |= set(grove)
    m.clear_above_floor(2771)
    m.add_object(2771, 21, obj=1000, barrier=1, Description="Ulgolek, the Grandfather Tree. Its bark is grey and split.",
                 Description2="ulgolek_blighted.png")
    m.keep_free.add(2971)
    m.keep_free.add(3473)
    m.waystone(3271, 7)
    for i in range(8):
        ang = i * math.pi / 4
        t = tile_at(71.5 + 5.0 * math.cos(ang), 16 + 4.2 * math.sin(ang))
        if t and m.free_floor(t) and t not in m.keep_free and t not in m.road:
            m.wall(t, m.rng.choice((394, 395, 396)))
    m.scatter(grove, FLOWERS, 0.2)
    # The second picture of the tree, loaded but never seen, on the closed southern edge.
    m.clear_above_floor(19990)
    m.add_object(19990, 21, obj=1001, barrier=1, Description="Ulgolek in leaf.", Description2="ulgolek_leafy.png")

    # The old wood itself.
    m.forest(everywhere(m), 0.22, noise=Noise(4949, 10.0), threshold=0.25, undergrowth=0.5, floors=None)
    m.scatter(everywhere(m), RUSTLING + GRASSES, 0.04)
    m.decals(everywhere(m), LEAVES + TUFTS, 0.12)

    m.creatures_in(m.blob(70, 70, 12, 10), 5, "Thicket Spider", 4)
    m.creatures_in(m.blob(20, 70, 10, 10), 3, "Grey Wolf", 3)
    m.creatures_in(m.blob(60, 30, 8, 6), 4, "Wild Boar", 2)
    m.creatures_in(hollow, 5, "Thicket Spider", 2)
    m.person(camp, 114, "Captain Sela Thornbow")
    m.person(camp, 145, "Liraleaf", near=(m.uv[T(41, 48)][0] - 6, m.uv[T(41, 48)][1] + 3))
    m.creature(2971, 115, "Ulgolek")
    finish(m, entry)
    # The Hollow is reached only through the thorns.
    saved = {t: (m.L["Obj"][t], m.L["Barrier"][t]) for t in THORN_PATH}
    seen = m.check(entry)
    if 7220 in seen:
        raise ValueError("4949: the Hollow is reachable without the thorn path opening")
    for t in THORN_PATH:
        m.L["Barrier"][t] = 0
    if 7220 not in m.check(entry):
        raise ValueError("4949: the thorn path does not lead into the Hollow")
    for t, (o, b) in saved.items():
        m.L["Obj"][t], m.L["Barrier"][t] = o, b
    return m


# ---------------------------------------------------------------------------
# 5149 Macross Point: the lake port.

def macross():
    m = Map("5149", 5149)
    entry = 6951
    header(m, "Macross Point", 334, entry, ("town", "coast"), "town", 1, 0xF4F0E8, (1, 60))
    ground(m, MEADOW, [(LIGHT_GRASS, 0.6), (DIRT, 0.72)])
    m.border("N", "cliff", [])
    m.border("W", "forest", [(60, 76)])
    m.border("S", "hedge", [(40, 50)])
    # Lake Veil fills the east; the shore bends round a point.
    shore = Noise(5149, 10.0)
    lake = [t for t in everywhere(m) if m.uv[t][0] > 66 + 10 * shore(*m.uv[t]) - 0.12 * m.uv[t][1]]
    m.paint_water(lake, shore=BEACH + SAND)
    m.border("E", "water", [])

    crossing_road(m, "W", 60, 76, [(14, 34.5), (30, 35), (44, 35)], floors=COBBLE, edge_floors=DIRT)
    crossing_road(m, "S", 40, 50, [(45.5, 86), (46, 66), (48, 50), (50, 38)], floors=COBBLE, edge_floors=DIRT)
    market = m.blob(49, 36, 6.5, 5.0, 0.1)
    m.floor(market, PAVED)
    m.reserved |= set(market)
    m.waystone(entry, 8)
    # The waterfront road and the piers.
    m.paint_road([(50, 38), (56, 30), (60, 22), (62, 14)], floors=COBBLE, edge_floors=DIRT)
    for (c0, r0, length) in ((60, 40, 9), (62, 60, 10), (58, 84, 8)):
        u0, v0 = m.uv[T(c0, r0)]
        for t in m.along([(u0, v0), (u0 + length, v0 + 0.5)], 1.6, 0.0):
            if t in m.water:
                m.L["Base"][t] = m.rng.choice(WOOD)
                m.water.discard(t)
                m.reserved.add(t)
    for t in (T(78, 38), T(80, 62), T(75, 84)):
        if m.L["Base"][t] in (111, 112, 113):
            m.wall(t, 95)

    def house(a, b, length, depth, walls, floors, door, things, low):
        inside, door_tile = m.building(a, b, length, depth, walls, floors, door, low_front=low)
        m.furnish(inside, things)
        if door_tile is not None:
            m.path_from(door_tile)
        return inside

    # The Drowned Lantern on the waterfront.
    lantern = house(*AB(T(54, 52)), 8, 6, PLASTER, WOOD, ("sw", 3),
                    [prop(39), prop(40), table(), table(), prop(29), barrel(), barrel(), cupboard()], PLASTER_LOW)
    # Market shops north of the square.
    trading = house(*AB(T(40, 56)), 6, 5, PLASTER, WOOD, ("se", 2), [crate(), crate(), drawers(), table()],
                    PLASTER_LOW)
    curios = house(*AB(T(46, 44)), 6, 5, PLASTER, WOOD, ("se", 2), [cupboard(), drawers(), prop(75)], PLASTER_LOW)
    # The tinker's house with its cellar stair down to the gearworks.
    m.exit(8040, 409, "a cellar stair, smelling of oil and hot metal.", "map_port gearworks 19050")
    tinker = house(*m.around(8040, 6, 6), 6, 6, STONE, FLAGSTONE, ("se", 2), [crate(), prop(26), barrel()],
                   PLASTER_LOW)
    m.must_reach[8040] = "the tinker's cellar"
    # The Dark Steel hall, and the chapel.
    steel = house(*AB(T(24, 96)), 9, 7, STONE, FLAGSTONE, ("se", 3), [chest(), prop(147), table(), table(), barrel()],
                  None)
    chapel = house(*AB(T(30, 120)), 7, 5, STONE, FLAGSTONE, ("se", 2), [prop(37), prop(77), prop(43)], PLASTER_LOW)
    m.scatter(market, (15, 16, 13, 47), 0.07, barrier=1, spacing=1)
    green = [t for t in everywhere(m) if m.L["Base"][t] in MEADOW + LIGHT_GRASS]
    m.groves([t for t in green if m.uv[t][0] < 30 or m.uv[t][1] > 70], 7, floors=FOREST_FLOOR)
    m.forest(green, 0.015)
    m.scatter(green, FLOWERS + GRASSES, 0.05)
    m.scatter([t for t in everywhere(m) if m.L["Base"][t] in BEACH + SAND], REEDS + (95,), 0.02)
    m.decals(everywhere(m), TUFTS + PEBBLES, 0.06)

    m.creatures_in(steel, 139, "Dark Steel Mercenary", 3)
    m.creatures_in(market, 147, "Town Guard", 2)
    m.creatures_in(market, 57, "Dockhand", 2)
    m.creatures_in([t for t in m.road if m.uv[t][0] > 50], 53, "Sailor", 2)
    m.creatures_in([t for t in everywhere(m) if m.L["Base"][t] in WOOD and t not in m.inside], 54, "Fisher", 2)
    m.creatures_in(m.blob(20, 70, 8, 8), 1, "Giant Rat", 2)
    m.person(m.road, 121, "Harbourmaster Jory Cask", near=m.uv[T(60, 40)])
    m.person(tinker, 122, "Tamsin Cogwhistle")
    m.person(curios, 123, "Perrin Glint")
    m.person(lantern, 125, "Marta Fenwick")
    m.person(chapel, 126, "Father Dorran")
    m.person(lantern, 142, "Pell Hawser")
    m.person(m.road, 148, "Fenn Quickfingers", near=m.uv[T(30, 70)])
    m.person(trading, 150, "Ysolde Marr")
    m.guest_bed(lantern)
    finish(m, entry)
    return m


# ---------------------------------------------------------------------------
# 4950 Seawarden's Guild: the coast of the Grey Bay.

def seawarden():
    m = Map("4950", 4950)
    entry = 6339
    header(m, "Seawarden's Guild", 110, entry, ("coast", "valley"), "coast", 6, 0xE6ECF5, (21, 3))
    ground(m, LIGHT_GRASS, [(MEADOW, 0.55), (SAND, 0.74)])
    shore = Noise(4950, 11.0)
    sea = [t for t in everywhere(m) if m.uv[t][0] < 20 + 10 * shore(*m.uv[t])]
    m.paint_water(sea, shore=BEACH)
    m.border("W", "water", [])
    m.border("N", "forest", [(36, 44)])
    m.border("E", "hedge", [(96, 112)])
    m.border("S", "forest", [(30, 40)])
    for t in everywhere(m):
        u, v = m.uv[t]
        if t not in m.water and u < 30 + 10 * shore(u, v) and m.L["Base"][t] not in BEACH:
            m.L["Base"][t] = m.rng.choice(BEACH + SAND)

    crossing_road(m, "N", 36, 44, [(40.5, 14), (40, 26), (40, 31)])
    crossing_road(m, "E", 96, 112, [(86, 52.5), (66, 50), (50, 42), (42, 34)])
    crossing_road(m, "S", 30, 40, [(35.5, 86), (38, 70), (44, 56), (44, 46)])
    m.waystone(entry, 2)
    green_square = m.blob(42, 34, 4.5, 3.5, 0.1)
    m.floor(green_square, COBBLE)
    m.reserved |= set(green_square)

    def house(a, b, length, depth, walls, floors, door, things, low):
        inside, door_tile = m.building(a, b, length, depth, walls, floors, door, low_front=low)
        m.furnish(inside, things)
        if door_tile is not None:
            m.path_from(door_tile)
        return inside

    # The guildhall, the bunkhouse.
    hall = house(*AB(T(48, 60)), 10, 7, STONE, FLAGSTONE, ("sw", 4), [chest(), table(), table(), prop(147), prop(43),
                                                                      drawers(), barrel()], PLASTER_LOW)
    bunkhouse = house(*AB(T(54, 80)), 8, 5, LOGS, WOOD, ("sw", 3), [prop(39), prop(40), prop(41), prop(42), barrel()],
                      LOGS_LOW)
    # Gullhaven: fishermen's cottages down the shore.
    cottages = [house(*AB(T(c, r)), 5, 4, LOGS, WOOD, ("se", 1), [bed(), barrel(), table()], LOGS_LOW)
                for (c, r) in ((34, 100), (40, 112), (30, 126), (44, 134))]
    m.paint_road([(44, 46), (40, 56), (36, 64), (38, 70)], width=2.0)
    # The lighthouse on the rocky point, with its fire.
    point = m.blob(30, 20, 4, 3, 0.1)
    m.floor(point, ROCKY)
    m.reserved |= set(point)
    light = house(*AB(T(28, 38)), 4, 4, STONE, FLAGSTONE, ("se", 1), [], None)
    lamp = [t for t in light if m.free_floor(t)][0]
    m.wall(lamp, 77)
    m.L["Tile_Code"][lamp] = 25
    m.paint_road([(40, 30), (34, 24), (31, 21.5)], width=1.6)
    # The pier reaching into the bay.
    u0, v0 = 24, 60
    pier = []
    for t in m.along([(30, 60), (12, 61)], 1.6, 0.0):
        pier.append(t)
        if t in m.water or m.L["Base"][t] in BEACH:
            m.L["Base"][t] = m.rng.choice(WOOD)
            m.water.discard(t)
            m.reserved.add(t)
    m.paint_road([(44, 56), (36, 60), (30, 60)], width=1.8)
    for t in (T(14, 118), T(10, 126)):
        if m.L["Base"][t] in (111, 112, 113):
            m.wall(t, 96)
    green = [t for t in everywhere(m) if m.L["Base"][t] in MEADOW + LIGHT_GRASS]
    m.groves([t for t in green if m.uv[t][0] > 55], 10, floors=FOREST_FLOOR)
    m.forest(green, 0.015)
    m.scatter(everywhere(m), ROCKS, 0.015, barrier=1, spacing=1)
    m.scatter([t for t in everywhere(m) if m.L["Base"][t] in BEACH], REEDS + (141, 142), 0.02)
    m.decals(everywhere(m), TUFTS + PEBBLES, 0.06)

    m.creatures_in(hall, 53, "Sailor", 2)
    m.creatures_in([t for t in everywhere(m) if m.L["Base"][t] in BEACH], 54, "Fisher", 3)
    m.creatures_in(m.blob(44, 120, 6, 8), 51, "Villager", 2)
    m.creatures_in(m.blob(78, 20, 10, 8), 4, "Wild Boar", 2)
    m.creatures_in(m.blob(80, 80, 10, 8), 1, "Giant Rat", 3)
    m.person(hall, 109, "Guildmaster Corwin Saltreeve")
    m.person(cottages[1], 111, "Hal Dunmoor")
    m.person(pier, 112, "Nerys Deepwater", near=(18, 61))
    m.guest_bed(bunkhouse)
    finish(m, entry)
    return m


# ---------------------------------------------------------------------------
# 5150 Veilshore Meadows: farms, beehives, a burned farmstead, bandits, stones.

def veilshore():
    m = Map("5150", 5150)
    entry = 10050
    header(m, "Veilshore Meadows", 94, entry, ("valley", "town"), "meadow", 1, 0xFFF4E0, (4, 60))
    ground(m, LIGHT_GRASS, [(MEADOW, 0.5), (DIRT, 0.76)])
    shore = Noise(5152, 10.0)
    lake = [t for t in everywhere(m) if m.uv[t][0] > 84 + 6 * shore(*m.uv[t])]
    m.paint_water(lake, shore=BEACH + SAND)
    m.border("E", "water", [])
    m.border("N", "hedge", [(40, 50)])
    m.border("W", "hedge", [(96, 112)])
    m.border("S", "forest", [(30, 40)])
    crossing_road(m, "W", 96, 112, [(14, 52.5), (30, 51), (46, 50)])
    crossing_road(m, "N", 40, 50, [(45.5, 14), (47, 30), (49, 46)])
    crossing_road(m, "S", 30, 40, [(35.5, 86), (40, 70), (47, 56)])
    m.paint_road([(52, 50), (64, 44), (74, 40)], width=2.0)

    def house(a, b, length, depth, walls, floors, door, things, low):
        inside, door_tile = m.building(a, b, length, depth, walls, floors, door, low_front=low)
        m.furnish(inside, things)
        if door_tile is not None:
            m.path_from(door_tile)
        return inside

    # Two farms with fields, and the beehives.
    house(*AB(T(62, 72)), 6, 5, LOGS, WOOD, ("sw", 2), [bed(), table(), barrel(), cupboard()], LOGS_LOW)
    house(*AB(T(26, 60)), 6, 5, LOGS, WOOD, ("se", 2), [bed(), bed(), table(), crate()], LOGS_LOW)
    for (cu, cv, ru, rv) in ((74, 28, 7, 4), (22, 44, 6, 4), (60, 64, 7, 4)):
        field = m.blob(cu, cv, ru, rv, 0.05)
        for t in field:
            if t in m.reserved:
                continue
            m.clear_above_floor(t)
            m.L["Base"][t] = m.rng.choice(DIRT)
            if (t // 100) % 4 < 2 and m.rng.random() < 0.7:
                m.L["Obj"][t] = m.rng.choice((98, 113, 114, 97))
        for t in m.blob(cu, cv, ru + 1.2, rv + 1.2, 0.02):
            if t not in field and t not in m.reserved and m.free_floor(t) and m.rng.random() < 0.8:
                m.wall(t, m.rng.choice(FENCES))
        m.reserved |= set(field)
    for i in range(6):
        t = T(68 + 2 * (i % 3), 50 + 2 * (i // 3))
        if m.free_floor(t) and t not in m.keep_free:
            m.wall(t, 80)
    # The burned farmstead: walls broken, ash and scorch.
    burnt = m.blob(30, 74, 6, 4.5, 0.1)
    m.floor(burnt, ASH)
    inside, _ = m.building(*AB(T(28, 146)), 6, 5, LOGS, ASH, None)
    for t in list(m.inside & set(burnt)) + inside:
        if m.L["Obj"][t] and m.rng.random() < 0.45:
            m.clear_above_floor(t)
            m.L["Base_Decal"][t] = 181
    for t in burnt:
        if m.rng.random() < 0.3 and not m.L["Base_Decal"][t]:
            m.L["Base_Decal"][t] = m.rng.choice((SCORCH, 181, 182))
    m.reserved |= set(burnt)
    # The bandit camp behind a palisade in the south-east.
    camp = m.blob(70, 82, 6, 5, 0.1)
    m.floor(camp, DIRT)
    m.reserved |= set(camp)
    for t in m.blob(70, 82, 7.5, 6.5, 0.02):
        if t not in camp and m.free_floor(t) and t not in m.keep_free:
            m.wall(t, m.rng.choice((384, 385, 386)))
    for t in m.blob(63, 82, 1.2, 1.2):
        m.clear_above_floor(t)
    m.paint_road([(52, 56), (58, 70), (63, 82), (66, 82)], width=1.6)
    for t, obj in ((T(70, 162), 27), (T(66, 160), 83), (T(67, 160), 84), (T(72, 168), 83), (T(73, 168), 84)):
        m.wall(t, obj)
    m.L["Tile_Code"][T(70, 162)] = 25
    m.furnish(camp, [chest(), crate(), barrel()])
    # The standing stones on a knoll in the north-west.
    for i in range(7):
        ang = i * 2 * math.pi / 7
        t = tile_at(20 + 4 * math.cos(ang), 18 + 3.5 * math.sin(ang))
        if t and t not in m.keep_free:
            m.clear_above_floor(t)
            m.wall(t, m.rng.choice((394, 395, 396)))
    green = [t for t in everywhere(m) if m.L["Base"][t] in MEADOW + LIGHT_GRASS]
    m.groves(green, 8, floors=FOREST_FLOOR)
    m.forest(green, 0.012)
    m.scatter(green, FLOWERS + GRASSES, 0.08)
    m.decals(everywhere(m), TUFTS, 0.09)

    m.creatures_in(camp, 60, "Bandit Cutthroat", 3)
    m.creatures_in(camp, 61, "Bandit Archer", 2)
    m.creatures_in(m.blob(70, 30, 10, 8), 55, "Farmer", 2)
    m.creatures_in(m.blob(16, 84, 10, 8), 4, "Wild Boar", 3)
    m.creatures_in(m.blob(30, 20, 10, 8), 3, "Grey Wolf", 2)
    finish(m, entry)
    return m


# ---------------------------------------------------------------------------
# 4951 Saltmarsh: fever-struck Brinewick, oyster beds, the sea cave.

def saltmarsh():
    m = Map("4951", 4951)
    entry = 6035
    header(m, "Saltmarsh", 110, entry, ("coast", "mirk"), "swamp", 5, 0xD8E0D0, (7, 6))
    ground(m, MEADOW, [(FOREST_FLOOR[:4], 0.55), (SALT, 0.7)], patch_scale=12.0)
    shore = Noise(4952, 10.0)
    sea = [t for t in everywhere(m) if m.uv[t][0] < 14 + 10 * shore(*m.uv[t]) + 0.08 * m.uv[t][1]]
    m.paint_water(sea, shore=BEACH + SALT)
    m.border("W", "water", [])
    m.border("S", "mire", [])
    m.border("N", "forest", [(30, 40)])
    m.border("E", "hedge", [(90, 104)])
    # Marsh pools and channels.
    marsh = Noise(4953, 9.0)
    for t in everywhere(m):
        u, v = m.uv[t]
        if t in m.reserved or t in m.water:
            continue
        n = marsh(u, v) + m.rng.uniform(-0.02, 0.02)
        if n > 0.62:
            m.L["Base"][t] = SWAMP
        elif n > 0.59:
            m.L["Base"][t] = MUD[0]
    channel = m.along([(100, 20), (80, 30), (66, 44), (60, 62), (50, 80), (44, 101)], 2.4, 0.3)
    m.paint_water(channel, deep=(111, 112), shallow=(110, 114))
    crossing_road(m, "N", 30, 40, [(35.5, 14), (36, 26), (36, 30)], floors=DIRT + MUD, edge_floors=SALT)
    crossing_road(m, "E", 90, 104, [(86, 48.5), (72, 46), (50, 40), (40, 34)], floors=DIRT + MUD, edge_floors=SALT)
    for t in m.road:
        if m.L["Base"][t] in (111, 112, 113, 110, 114):
            m.L["Base"][t] = 117
    # Brinewick on its mound.
    mound = m.blob(40, 38, 9, 7, 0.1)
    for t in mound:
        if t not in m.road and t not in m.water:
            m.L["Base"][t] = m.rng.choice(MEADOW + DIRT)
            if m.L["Base"][t] == SWAMP:
                m.L["Base"][t] = 17

    def house(a, b, length, depth, door, things):
        inside, door_tile = m.building(a, b, length, depth, LOGS, WOOD, door, low_front=LOGS_LOW)
        m.furnish(inside, things)
        m.path_from(door_tile, floors=DIRT + MUD)
        return inside

    house(*AB(T(32, 70)), 5, 4, ("se", 1), [bed(), barrel()])
    house(*AB(T(44, 68)), 5, 4, ("sw", 2), [bed(), table(), cupboard()])
    house(*AB(T(36, 86)), 6, 4, ("se", 2), [bed(), bed(), barrel()])
    house(*AB(T(48, 84)), 4, 4, ("sw", 1), [crate(), barrel()])
    for t in m.blob(40, 38, 7, 5):
        if m.free_floor(t) and t not in m.keep_free and t not in m.reserved and m.rng.random() < 0.04:
            m.add_object(t, 1, obj=m.rng.choice((87, 88, 89, 90)), barrier=1,
                         **container("a heap of the fever's dead.", ("RANDOM",)))
    # Oyster beds in the shallows south of the village.
    beds = [t for t in m.blob(26, 62, 8, 5, 0.2) if m.L["Base"][t] in (114, 115, 116, 117, 118)]
    for t in beds[:: max(1, len(beds) // 6)][:6]:
        m.add_object(t, 4, Description="an oyster bed.", **{"Item_0": "RANDOM"})
        m.L["Base_Decal"][t] = 0
    # The sea cave in the south-west cliffs.
    for t in m.blob(30, 75.5, 6, 3.5):
        if t not in m.water:
            m.clear_above_floor(t)
            m.L["Base"][t] = m.rng.choice(ROCKY + (54, 55))
            m.reserved.add(t)
    for t in (T(29, 148), T(30, 148), T(31, 148), T(29, 149), T(31, 149), T(28, 150), T(31, 150)):
        m.wall(t, m.rng.choice((378, 379, 380)))
    m.exit(15030, 401, "a sea cave, its mouth half drowned at high tide.", "map_port smugglers_cave 19050")
    m.keep_free.add(15230)
    m.paint_road([(40, 40), (38, 56), (33, 68), (30.5, 75.5)], width=1.8, floors=DIRT + MUD, edge_floors=SALT)
    for t in m.road:
        if m.L["Base"][t] in (111, 112, 113, 110, 114):
            m.L["Base"][t] = 117
    m.keep_free.add(15230)
    m.must_reach[15030] = "the sea cave"
    m.forest([t for t in everywhere(m) if m.L["Base"][t] not in (SWAMP,) + SALT], 0.05, noise=Noise(4954, 8.0),
             threshold=0.5, undergrowth=0.5, bushes=(81, 129, 130))
    m.scatter([t for t in everywhere(m) if m.L["Base"][t] in (SWAMP,) + MUD + SALT], REEDS + (113, 114), 0.12)
    m.decals(everywhere(m), DETAIL[:8] + LEAVES[2:5], 0.06)

    m.creatures_in(mound, 47, "Bloated Corpse", 3)
    m.creatures_in(m.blob(70, 70, 12, 10), 7, "Mire Leech", 4)
    m.creatures_in(m.blob(70, 20, 10, 8), 6, "Bog Roach", 3)
    m.creatures_in(m.blob(20, 90, 8, 6), 1, "Giant Rat", 2)
    m.person(mound, 151, "Goodwife Tamsa", near=m.uv[T(44, 74)])
    finish(m, entry)
    in_patches(m, SALT[:2], SALT[2:], 4956)
    in_patches(m, MEADOW, DIRT, 4959, 3.0, share=0.75, tiles=mound, keep=m.road)
    in_patches(m, DIRT, MUD, 4957, 3.0, share=0.7)
    m.smooth([MEADOW, FOREST_FLOOR, SALT[:2], SALT[2:]], 4958)
    m.blend([(floor_kind(m, MUD), FADE["mud"]), (floor_kind(m, DIRT), FADE["dirt"]),
             (floor_kind(m, FOREST_FLOOR), FADE["dark_grass"]), (floor_kind(m, MEADOW), FADE["meadow"]),
             (floor_kind(m, SALT[:2]), FADE["cracked"]), (floor_kind(m, SALT[2:]), FADE["salt"]),
             (floor_kind(m, BEACH), FADE["beach"])], over=DETAIL_DECALS)
    return m


# ---------------------------------------------------------------------------
# 5051 Southroad: hills, the crossroads, an ambushed wagon, goblin scouts.

def southroad():
    m = Map("5051", 5051)
    entry = 10050
    header(m, "Southroad", 334, entry, ("valley", "tension"), "meadow", 1, 0xFFF0DC, (27, 3))
    ground(m, MEADOW, [(LIGHT_GRASS, 0.56), (DIRT, 0.77)])
    m.border("N", "forest", [(44, 52)])
    m.border("W", "forest", [(90, 104)])
    m.border("E", "cliff", [(36, 50)])
    m.border("S", "cliff", [(16, 24)])
    cross = (49, 50)
    crossing_road(m, "N", 44, 52, [(48.5, 14), (47, 32), cross])
    crossing_road(m, "W", 90, 104, [(14, 48.5), (32, 49), cross])
    crossing_road(m, "E", 36, 50, [(86, 21.5), (70, 28), (58, 40), cross])
    crossing_road(m, "S", 16, 24, [(20.5, 86), (26, 72), (38, 60), cross])
    sign = T(51, 96)
    m.clear_above_floor(sign)
    m.add_object(sign, 9, obj=85, barrier=1, Description="a weathered signpost.",
                 Description2="North: Rockhammer. East: Castle Varn. West: the Saltmarsh. South: the Mirkland.")
    m.must_reach[sign] = "the signpost"
    # The ambushed wagon by the east road.
    wagon = T(66, 66)
    m.wall(wagon, 48)
    for t in m.near(*m.uv[wagon], 3.0):
        if t != wagon and m.rng.random() < 0.35:
            m.L["Base_Decal"][t] = m.rng.choice((SCORCH, 116, 117, 61))
    m.furnish([t for t in m.near(*m.uv[wagon], 3.0) if t != wagon], [crate(), crate(), barrel(), prop(44)])
    # Rocky hills.
    hills = Noise(5052, 8.0)
    for t in everywhere(m):
        u, v = m.uv[t]
        if t in m.reserved or t in m.keep_free or not m.free_floor(t):
            continue
        h = hills(u, v)
        if h > 0.7:
            m.L["Base"][t] = m.rng.choice(ROCKY)
            if m.rng.random() < 0.45:
                m.wall(t, m.rng.choice((352, 353, 354, 355) + ROCKS[:6]))
    green = [t for t in everywhere(m) if m.L["Base"][t] in MEADOW + LIGHT_GRASS]
    m.groves(green, 12, floors=FOREST_FLOOR)
    m.forest(green, 0.02)
    m.scatter(green, FLOWERS + GRASSES, 0.05)
    m.decals(everywhere(m), TUFTS + PEBBLES, 0.07)
    m.creatures_in(m.blob(70, 58, 8, 7), 27, "Goblin Hacker", 3)
    m.creatures_in(m.blob(76, 50, 7, 6), 28, "Goblin Archer", 2)
    m.creatures_in(m.blob(20, 30, 10, 8), 3, "Grey Wolf", 2)
    m.creatures_in(m.blob(30, 80, 8, 6), 4, "Wild Boar", 2)
    # The wagon's driver, dying beside it; he never moves.
    m.person(m.near(*m.uv[wagon], 3.0), 129, "An injured man", near=m.uv[wagon])
    finish(m, entry)
    return m


# ---------------------------------------------------------------------------
# 5151 Castle Ruins: goblin-held Castle Varn across the Varnwater ford.

FORD = (8741, 8842, 8942, 9043, 9143, 9244, 9344, 9445, 9545, 9646, 9745, 9546)


def castle_ruins():
    m = Map("5151", 5151)
    entry = 4131
    header(m, "Castle Ruins", 110, entry, ("ruins", "tension"), "meadow", 7, 0xD8D0C8, (27, 28))
    ground(m, MEADOW, [(DIRT, 0.7), (ASH, 0.72)])
    m.border("N", "forest", [(30, 40)])
    m.border("W", "forest", [(36, 50)])
    m.border("E", "cliff", [])
    m.border("S", "cliff", [])
    # The Varnwater, from the east down to the south-west; the ford is the way across.
    river = m.along([(104, 18), (84, 26), (64, 36), (46, 47), (34, 62), (26, 80), (20, 104)], 4.2, 0.2)
    m.paint_water(river, shore=SAND + DIRT)
    for t in FORD:
        m.water.discard(t)
        m.clear_above_floor(t)
        m.L["Base"][t] = m.rng.choice(MEADOW)
        m.L["Base_Decal"][t] = 0
        m.reserved.add(t)
        m.keep_free.add(t)
    # The banks on either end of the ford join the causeway.
    for t in list(m.along([(40.5, 42.5), (43.5, 44.5)], 1.8)) + list(m.along([(46, 49.5), (49, 51.5)], 1.8)):
        if t in m.water and t not in FORD:
            m.L["Base"][t] = m.rng.choice((117, 118))
    crossing_road(m, "N", 30, 40, [(35.5, 12), (33, 20), (34, 32), (40, 42)])
    crossing_road(m, "W", 36, 50, [(12, 21.5), (26, 22), (32, 26)])
    m.waystone(entry, 9)
    plate = 8436
    m.clear_above_floor(plate)
    m.add_object(plate, 14, Description="trampled ground.",
                 Script="cond_quest 167 0 ; quest 167 1 ; special_event 16 ; "
                        "msg (Goblin catapults on the walls hurl fire across the ford!)")
    m.must_reach[plate] = "the plate before the ford"

    # Castle Varn: a square curtain wall on the iso axes with corner towers, broken
    # in places and choked with rubble; the gate faces the ford; the keep inside.
    a0, a1, b0, b1 = 116, 140, 4, 28
    yard = []
    gate = {from_AB(a0, b) for b in (9, 10, 11)}
    for a in range(a0, a1 + 1):
        for b in range(b0, b1 + 1):
            t = from_AB(a, b)
            m.clear_above_floor(t)
            m.L["Base_Decal"][t] = 0
            m.reserved.add(t)
            on_a, on_b = a in (a0, a1), b in (b0, b1)
            near_corner = (min(a - a0, a1 - a) <= 1) and (min(b - b0, b1 - b) <= 1)
            if t in gate:
                m.L["Base"][t] = m.rng.choice(ROAD)
                m.keep_free.add(t)
            elif near_corner:
                m.L["Base"][t] = FLAGSTONE[0]
                m.wall(t, m.rng.choice((334, 322)))
            elif on_a or on_b:
                m.L["Base"][t] = RUBBLE[0]
                if m.rng.random() < 0.14:
                    m.wall(t, m.rng.choice((44, 45, 46)))
                else:
                    m.wall(t, 328 if on_b else 329)
            else:
                m.L["Base"][t] = m.rng.choice((41, 74))
                yard.append(t)
    m.paint_road([(48.5, 51), (55, 53.5), (60.6, 54.2)], width=2.0, wobble_by=0)
    m.exit(10070, 408, "a stair into the dark beneath the keep.", "map_port castle_undercroft 19050")
    keep, _ = m.building(*m.around(10070, 8, 7), 8, 7, STONE, FLAGSTONE, ("sw", 3), low_front=None)
    m.keep_free.add(10270)
    m.must_reach[10070] = "the keep stair"
    m.furnish(keep, [chest(), prop(147), table(), barrel()])
    m.scatter(yard, (44, 45, 46, 141, 142, 48, 15), 0.05, barrier=1, spacing=1)
    m.decals(yard, (SCORCH, 181, 182) + BONES, 0.06)
    for t, obj in ((T(62, 96), 27), (T(80, 120), 27)):
        if m.free_floor(t):
            m.wall(t, obj)
            m.L["Tile_Code"][t] = 25
    green = [t for t in everywhere(m) if m.L["Base"][t] in MEADOW]
    m.groves(green, 8, bushes=(81, 58, 59))
    m.forest(green, 0.015, bushes=(81, 58, 59))
    m.scatter(green, GRASSES, 0.05)
    m.decals(everywhere(m), PEBBLES + (SCORCH,), 0.04)

    m.creatures_in(yard, 27, "Goblin Hacker", 4)
    m.creatures_in(yard, 28, "Goblin Archer", 3)
    m.creatures_in(yard, 29, "Goblin Firecaller", 2)
    m.creatures_in(keep, 33, "Goblin Warchief", 1)
    m.creatures_in(m.blob(20, 60, 10, 10), 5, "Thicket Spider", 2)
    # The castle's last knight keeps his watch on this bank of the ford, out of the goblins' sight.
    m.person(m.near(m.uv[entry][0] + 4, m.uv[entry][1] + 2, 3.0), 146, "Sir Edric")
    finish(m, entry)
    return m


MAPS = {
    "weeping_mountain": weeping_mountain,
    "5050": rockhammer,
    "5049": stonebrook,
    "4949": elderoak,
    "5149": macross,
    "4950": seawarden,
    "5150": veilshore,
    "4951": saltmarsh,
    "5051": southroad,
    "5151": castle_ruins,
}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "content", "maps"))
    ap.add_argument("--only", nargs="*", default=None)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in MAPS.items():
        if args.only and name not in args.only:
            continue
        m = make()
        m.write_tmx(os.path.join(args.out, name + ".tmx"))
        print("%s: %d objects, %d creatures" % (name, len(m.objects), len(m.creatures)))
        for t in m.guest_beds:
            print("  a guest wakes on tile %d (rent_room PRICE %d in the innkeeper's dialogue)" % (t, t))


if __name__ == "__main__":
    main()
