"""Toolkit for drawing maps in code: terrain painting, roads, water, forests,
buildings, borders with crossings, and writing Tiled .tmx files.

Coordinates. A map is 100 columns by 200 staggered rows (odd rows shifted half
a tile to the right). Designs are written in ground units (u, v), both 0..100:
one unit is one tile's width, u grows east, v south, and (u, v) is square on
the ground (a circle stays a circle). Tile (c, r) has its centre at
u = c + 0.5 + 0.5 * (r odd), v = (r + 1) / 2. So v is about half the row.
Buildings are laid out on the iso axes: a grows south-east, b north-east.
"""

import math
import random
from xml.sax.saxutils import quoteattr

COLS, ROWS = 100, 200
N = COLS * ROWS
LAYERS = ("Base", "Base_Decal", "Obj", "Obj_Decal", "Barrier", "Tile_Code")

# Tilesets in every map, with the value their first tile stands for.
TILESETS = [  # (name, tile count, first value, layer)
    ("iso_base", 128, 1, "Base"),
    ("iso_basedecals", 512, 1, "Base_Decal"),
    ("iso_obj", 256, 1, "Obj"),
    ("iso_walls", 160, 256, "Obj"),
    ("iso_objdecals", 160, 1, "Obj_Decal"),
    ("barrier", 256, 0, "Barrier"),
    ("tile_codes", 256, 0, "Tile_Code"),
    ("large_objects", 4, 1000, "Obj"),
]


def T(c, r):
    return r * COLS + c


def CR(t):
    return t % COLS, t // COLS


def UV(t):
    c, r = t % COLS, t // COLS
    return c + 0.5 + 0.5 * (r & 1), (r + 1) / 2.0


def tile_at(u, v):
    """The tile whose diamond holds the ground point (u, v), or None."""
    best, best_d = None, 9.0
    r0 = int(2 * v - 1)
    for r in range(r0 - 2, r0 + 3):
        if r < 0 or r >= ROWS:
            continue
        shift = 0.5 * (r & 1)
        c = int(round(u - 0.5 - shift))
        if c < 0 or c >= COLS:
            continue
        cu, cv = c + 0.5 + shift, (r + 1) / 2.0
        d = abs(u - cu) / 0.5 + abs(v - cv) / 0.5
        if d < best_d:
            best, best_d = T(c, r), d
    return best


def AB(t):
    u, v = UV(t)
    return int(round(u + v)), int(round(u - v))


def from_AB(a, b):
    r = a - b - 1
    c = b + r // 2
    if 0 <= r < ROWS and 0 <= c < COLS:
        return T(c, r)
    return None


def neighbours(t):
    """(direction, tile) for directions 1..8 that stay on the map."""
    c, r = t % COLS, t // COLS
    odd = r & 1
    out = []
    for d, dc, dr in ((1, 0, -2), (2, odd, -1), (3, 1, 0), (4, odd, 1), (5, 0, 2), (6, odd - 1, 1), (7, -1, 0),
                      (8, odd - 1, -1)):
        nc, nr = c + dc, r + dr
        if 0 <= nc < COLS and 0 <= nr < ROWS:
            out.append((d, T(nc, nr)))
    return out


class Noise:
    """Smooth value noise in ground units, summed over a few octaves: 0..1."""

    def __init__(self, seed, scale=12.0, octaves=3):
        self.scale, self.octaves = scale, octaves
        rng = random.Random(seed)
        self.size = 64
        self.grid = [rng.random() for _ in range(self.size * self.size)]

    def _one(self, x, y):
        xi, yi = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - xi, y - yi
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        s = self.size
        g = self.grid

        def at(i, j):
            return g[(j % s) * s + (i % s)]

        top = at(xi, yi) * (1 - fx) + at(xi + 1, yi) * fx
        bottom = at(xi, yi + 1) * (1 - fx) + at(xi + 1, yi + 1) * fx
        return top * (1 - fy) + bottom * fy

    def __call__(self, u, v):
        total, amp, norm, f = 0.0, 1.0, 0.0, 1.0 / self.scale
        for o in range(self.octaves):
            total += amp * self._one(u * f + o * 17.3, v * f + o * 9.1)
            norm += amp
            amp *= 0.5
            f *= 2.0
        return total / norm


def spline(points, step=0.25):
    """A Catmull-Rom curve through the points, sampled every `step` units."""
    if len(points) < 2:
        return list(points)
    pts = [points[0]] + list(points) + [points[-1]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        seg = math.hypot(p2[0] - p1[0], p2[1] - p1[1])
        n = max(2, int(seg / step))
        for k in range(n):
            t = k / n
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in (0, 1)))
    out.append(tuple(points[-1]))
    return out


def wobble(points, rng, amount, step=7.0):
    """Adds bends between the control points, so a line meanders as if drawn by
    hand; the ends stay where they are (seams between maps must meet)."""
    pts = []
    for i in range(len(points) - 1):
        (x0, y0), (x1, y1) = points[i], points[i + 1]
        seg = math.hypot(x1 - x0, y1 - y0)
        n = max(1, int(seg / step))
        for k in range(n):
            pts.append((x0 + (x1 - x0) * k / n, y0 + (y1 - y0) * k / n))
    pts.append(points[-1])
    out = [pts[0]]
    phase = rng.uniform(0, 6.28)
    for i in range(1, len(pts) - 1):
        (xa, ya), (xb, yb) = pts[i - 1], pts[i + 1]
        dx, dy = xb - xa, yb - ya
        length = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / length, dx / length
        # Calm near the ends, so a road leaves the map straight across its seam.
        calm = min(1.0, i / 2.0, (len(pts) - 1 - i) / 2.0)
        off = amount * calm * (0.65 * math.sin(phase + i * 1.3) + 0.35 * rng.uniform(-1, 1))
        out.append((pts[i][0] + nx * off, pts[i][1] + ny * off))
    out.append(pts[-1])
    return out


class Map:
    def __init__(self, name, seed):
        self.name = name
        self.rng = random.Random(seed)
        self.seed = seed
        self.L = {k: [0] * N for k in LAYERS}
        self.objects = {}  # tile -> properties of the map object
        self.creatures = []  # dicts: tile, ID, Facing, Script, name
        self.props = {}
        self.uv = [UV(t) for t in range(N)]
        self.reserved = set()  # tiles nothing may be scattered on
        self.keep_free = set()  # tiles that must stay free floor (entries, arrivals, seams)
        self.road = set()
        self.water = set()
        self.inside = set()  # building interiors and walls
        self.must_reach = {}  # tile -> why it must be reachable from the entry
        self.occupied = set()  # tiles with a creature
        self.guest_beds = []  # where an inn's guest wakes (the tile of the innkeeper's rent_room)

    # --- plain tile access
    def get(self, layer, t):
        return self.L[layer][t]

    def set(self, t, **values):
        for k, v in values.items():
            self.L[k][t] = v

    def clear_above_floor(self, t):
        for k in ("Obj", "Obj_Decal", "Barrier", "Tile_Code"):
            self.L[k][t] = 0
        self.objects.pop(t, None)

    def tiles(self, pred):
        return [t for t in range(N) if pred(*self.uv[t])]

    def near(self, u, v, radius):
        """Tiles whose centre lies within radius ground units of (u, v)."""
        out = []
        r_lo, r_hi = max(0, int(2 * (v - radius)) - 2), min(ROWS - 1, int(2 * (v + radius)) + 2)
        c_lo, c_hi = max(0, int(u - radius) - 2), min(COLS - 1, int(u + radius) + 2)
        rr = radius * radius
        for r in range(r_lo, r_hi + 1):
            for c in range(c_lo, c_hi + 1):
                t = T(c, r)
                tu, tv = self.uv[t]
                if (tu - u) ** 2 + (tv - v) ** 2 <= rr:
                    out.append(t)
        return out

    def free_floor(self, t):
        L = self.L
        b = L["Base"][t]
        return (b != 0 and b not in (97, 109, 111, 112, 113, 119, 120) and L["Obj"][t] == 0 and L["Barrier"][t] == 0
                and L["Tile_Code"][t] == 0)

    def walkable(self, t):
        L = self.L
        b = L["Base"][t]
        if b == 0 or b == 97 or 111 <= b <= 113:
            return False
        return L["Barrier"][t] == 0 or L["Tile_Code"][t] == 5  # doors open

    # --- painting
    def floor(self, tiles, choices, weights=None):
        for t in tiles:
            self.L["Base"][t] = self.rng.choices(choices, weights)[0] if weights else self.rng.choice(choices)

    def along(self, points, width, jitter=0.0, step=0.25):
        """Tiles within width/2 of a curve through points; the width breathes a little."""
        found = set()
        curve = spline(points, step)
        wn = Noise(self.rng.random() * 1e6, 6.0, 2)
        for (u, v) in curve:
            w = width / 2.0 * (1 + jitter * (wn(u, v) - 0.5) * 2)
            for t in self.near(u, v, max(0.35, w)):
                found.add(t)
        return found

    def paint_road(self, points, width=2.4, floors=(21, 22, 23), edge_floors=(17, 18, 19), wobble_by=2.6):
        pts = wobble(points, self.rng, wobble_by) if wobble_by else points
        core = self.along(pts, width, 0.25)
        edge = self.along(pts, width + 1.4, 0.3) - core
        for t in edge:
            if t not in self.water and t not in self.inside and self.L["Base"][t] not in floors:
                if self.rng.random() < 0.4:
                    self.L["Base"][t] = self.rng.choice(edge_floors)
        for t in core:
            if t in self.inside:
                continue
            if t in self.water:
                # A road through water is a ford.
                self.L["Base"][t] = self.rng.choice((117, 118))
                continue
            self.L["Base"][t] = self.rng.choice(floors)
            self.clear_above_floor(t)
        self.road |= core
        self.reserved |= core
        return core

    def paint_water(self, tiles, deep=(111, 112, 113), shallow=(114, 115, 116, 117, 118), shore=None, depth=1.2):
        """Water over a set of tiles: deep inside, a shallow rim of about `depth` units."""
        tiles = set(tiles)
        rim = set()
        for t in tiles:
            u, v = self.uv[t]
            for n in self.near(u, v, depth):
                if n not in tiles:
                    rim.add(t)
                    break
        for t in tiles:
            self.clear_above_floor(t)
            self.L["Base_Decal"][t] = 0
            self.L["Base"][t] = self.rng.choice(shallow if t in rim else deep)
        self.water |= tiles
        self.reserved |= tiles
        if shore:
            for t in tiles:
                u, v = self.uv[t]
                for n in self.near(u, v, 1.3):
                    if n not in self.water and n not in self.road and n not in self.inside:
                        self.L["Base"][n] = self.rng.choice(shore)

    def blob(self, cu, cv, ru, rv, roughness=0.25, seed=None):
        """Tiles inside a wobbly ellipse."""
        noise = Noise(seed if seed is not None else self.rng.random() * 1e6, 5.0, 2)
        out = []
        for t in self.near(cu, cv, max(ru, rv) * (1 + roughness) + 1):
            u, v = self.uv[t]
            d = ((u - cu) / ru) ** 2 + ((v - cv) / rv) ** 2
            if d <= 1 + roughness * (noise(u, v) - 0.5) * 2:
                out.append(t)
        return out

    def scatter(self, tiles, choices, chance, barrier=0, layer="Obj", spacing=0, code=0):
        placed = []
        for t in tiles:
            if t in self.reserved or t in self.keep_free or not self.free_floor(t):
                continue
            if self.rng.random() >= chance:
                continue
            if spacing and any(self.L["Obj"][n] for _, n in neighbours(t)):
                continue
            self.L[layer][t] = self.rng.choice(choices)
            if layer == "Obj":
                self.L["Barrier"][t] = barrier
                if code:
                    self.L["Tile_Code"][t] = code
            placed.append(t)
        return placed

    def decals(self, tiles, choices, chance):
        for t in tiles:
            if t in self.water or t in self.inside or self.L["Base_Decal"][t]:
                continue
            if self.rng.random() < chance:
                self.L["Base_Decal"][t] = self.rng.choice(choices)

    def forest(self, tiles, density, noise=None, threshold=0.0, undergrowth=0.25, bushes=(61, 62, 63, 64),
               ground=(97, 98, 113, 114, 115, 116, 129, 130, 131), floors=None):
        """Trees (Obj 251..255, solid) with undergrowth; denser where the noise is high."""
        for t in tiles:
            if t in self.reserved or t in self.keep_free or t in self.water or not self.free_floor(t):
                continue
            u, v = self.uv[t]
            k = density
            if noise is not None:
                k = density * max(0.0, (noise(u, v) - threshold) / max(1e-6, 1 - threshold)) * 2
            if floors and self.rng.random() < 0.8:
                self.L["Base"][t] = self.rng.choice(floors)
            x = self.rng.random()
            if x < k:
                if any(251 <= self.L["Obj"][n] <= 255 for _, n in neighbours(t)) and self.rng.random() < 0.7:
                    continue
                self.L["Obj"][t] = self.rng.choice((251, 252, 253, 254, 255))
                self.L["Barrier"][t] = 1
            elif x < k + k * undergrowth:
                self.L["Obj"][t] = self.rng.choice(bushes)
                self.L["Barrier"][t] = 1
            elif x < k + k * undergrowth + 0.12:
                self.L["Obj"][t] = self.rng.choice(ground)

    def groves(self, tiles, count, r_lo=2.5, r_hi=6.0, bushes=(61, 62, 63, 64), floors=None):
        """Clumps of trees: a dense heart, a ragged fringe of bushes and saplings."""
        pool = [t for t in tiles if t not in self.reserved and t not in self.water]
        made = []
        for _ in range(count):
            if not pool:
                break
            cu, cv = self.uv[self.rng.choice(pool)]
            r = self.rng.uniform(r_lo, r_hi)
            clump = [t for t in self.blob(cu, cv, r, r * self.rng.uniform(0.6, 1.0), 0.35) if t in set(pool)]
            for t in clump:
                if t in self.keep_free or not self.free_floor(t):
                    continue
                u, v = self.uv[t]
                d = math.hypot(u - cu, v - cv) / r
                if floors and d < 0.9:
                    self.L["Base"][t] = self.rng.choice(floors)
                x = self.rng.random()
                if d < 0.75 and x < 0.45:
                    if any(251 <= self.L["Obj"][n] <= 255 for _, n in neighbours(t)) and self.rng.random() < 0.5:
                        continue
                    self.L["Obj"][t], self.L["Barrier"][t] = self.rng.choice((251, 252, 253, 254, 255)), 1
                elif x < 0.25 + 0.2 * (1 - d):
                    self.L["Obj"][t], self.L["Barrier"][t] = self.rng.choice(bushes), 1
                elif x < 0.45:
                    self.L["Obj"][t] = self.rng.choice((98, 113, 114, 97))
            made.append((cu, cv, r))
        return made

    def path_from(self, t, width=1.3, floors=(17, 18, 19)):
        """A footpath from a door (its outside) to the nearest road."""
        if not self.road:
            return
        start = [n for _, n in neighbours(t) if n not in self.inside]
        if not start:
            return
        su, sv = self.uv[start[0]]
        best = min(self.road, key=lambda r: (self.uv[r][0] - su) ** 2 + (self.uv[r][1] - sv) ** 2)
        bu, bv = self.uv[best]
        if math.hypot(bu - su, bv - sv) > 18:
            return
        for n in self.along([(su, sv), ((su + bu) / 2 + self.rng.uniform(-1, 1), (sv + bv) / 2), (bu, bv)], width):
            if n in self.inside or n in self.water or n in self.road:
                continue
            if self.L["Tile_Code"][n] or (self.L["Obj"][n] and n not in self.objects and self.L["Obj"][n] >= 256):
                continue
            self.clear_above_floor(n)
            self.L["Base"][n] = self.rng.choice(floors)
            self.reserved.add(n)

    def wall(self, t, obj, barrier=1):
        self.clear_above_floor(t)
        self.L["Obj"][t] = obj
        self.L["Barrier"][t] = barrier

    def add_object(self, t, code, obj=None, barrier=None, **props):
        """A map object (TTInfo) on tile t with its Tile_Code."""
        if obj is not None:
            self.L["Obj"][t] = obj
        if barrier is not None:
            self.L["Barrier"][t] = barrier
        self.L["Tile_Code"][t] = code
        self.objects[t] = props
        self.reserved.add(t)

    def exit(self, t, obj, description, script):
        """A blocked tile that sends the player elsewhere when walked into."""
        self.clear_above_floor(t)
        self.add_object(t, 6, obj=obj, barrier=1, Description=description, Script=script)

    def creature(self, t, kind, name, facing=0, script=""):
        self.creatures.append(dict(tile=t, ID=kind, Facing=facing, Script=script, name=name))
        self.occupied.add(t)

    def creatures_in(self, tiles, kind, name, count):
        tiles = [t for t in tiles if self.free_floor(t) and t not in self.occupied and t not in self.keep_free
                 and 1 <= t % COLS <= 98 and 2 <= t // COLS <= 197]
        self.rng.shuffle(tiles)
        for t in tiles[:count]:
            self.creature(t, kind, name, facing=self.rng.randint(1, 8))

    def spot(self, tiles, near=None):
        """The free floor tile of `tiles` nearest `near` (default: their middle), not beside a doorway and
        not taken or kept free: a fixed choice, so the named persons stand where they did before."""
        def by_a_doorway(t):
            return any(self.L["Tile_Code"][n] in (5, 6) for _, n in neighbours(t))

        ok = [t for t in tiles if self.free_floor(t) and t not in self.occupied and t not in self.keep_free
              and not by_a_doorway(t) and 1 <= t % COLS <= 98 and 2 <= t // COLS <= 197]
        if not ok:
            raise ValueError("%s: no free floor left for a named person" % self.name)
        if near is None:
            near = (sum(self.uv[t][0] for t in tiles) / len(tiles), sum(self.uv[t][1] for t in tiles) / len(tiles))
        return min(ok, key=lambda t: ((self.uv[t][0] - near[0]) ** 2 + (self.uv[t][1] - near[1]) ** 2, t))

    def person(self, tiles, kind, name, near=None, facing=0):
        """A named person (a kind with a dialogue file) on a free tile of `tiles`; the player must reach him."""
        t = self.spot(tiles, near)
        self.creature(t, kind, name, facing=facing)
        self.must_reach[t] = name
        return t

    def guest_bed(self, inn):
        """The free tile of an inn where a guest who rents a room wakes; kept free of everything."""
        t = self.spot(inn)
        self.keep_free.add(t)
        self.guest_beds.append(t)
        return t

    # --- buildings on the iso axes
    def building(self, a0, b0, length, depth, walls, floors, door=None, low_front=None, locked=None):
        """A house: `length` tiles along a (south-east), `depth` along b (north-east).

        walls = dict(left=, right=, both=, door_left=, door_right=) wall numbers; door = ("sw" or "se", offset).
        Returns (interior tiles, door tile)."""
        a1, b1 = a0 + length - 1, b0 + depth - 1
        interior, door_tile = [], None
        for a in range(a0, a1 + 1):
            for b in range(b0, b1 + 1):
                t = from_AB(a, b)
                if t is None:
                    raise ValueError("%s: building outside the map at a=%d b=%d" % (self.name, a, b))
                self.inside.add(t)
                self.reserved.add(t)
                edge_a = a in (a0, a1)
                edge_b = b in (b0, b1)
                self.L["Base_Decal"][t] = 0
                self.L["Base"][t] = self.rng.choice(floors)
                if t in self.objects and not edge_a and not edge_b:
                    continue  # a fixture placed first (a stair down) stays
                self.clear_above_floor(t)
                if edge_a and edge_b:
                    piece = walls["both"]
                elif edge_b:
                    piece = walls["left"]
                elif edge_a:
                    piece = walls["right"]
                else:
                    interior.append(t)
                    continue
                front = (b == b0 and not edge_a) or (a == a1 and not edge_b)
                if low_front and front:
                    piece = low_front["left"] if b == b0 else low_front["right"]
                self.wall(t, piece)
        if door:
            side, off = door
            if side == "sw":
                door_tile = from_AB(a0 + off, b0)
                obj = walls["door_left"]
            else:
                door_tile = from_AB(a1, b0 + off)
                obj = walls["door_right"]
            self.clear_above_floor(door_tile)
            props = dict(Description="a wooden door.", State=1, HP=30, MAX_HP=30)
            if locked:
                props.update(locked)
            self.add_object(door_tile, 5, obj=obj, barrier=1, **props)
            # Keep the way in and out free.
            for d, n in neighbours(door_tile):
                if n not in self.inside:
                    self.keep_free.add(n)
            self.must_reach[door_tile] = "the door of a building"
        return interior, door_tile

    def around(self, t, length, depth):
        """The corner (a0, b0) of a building of that size with tile t inside, near its middle."""
        a, b = AB(t)
        return a - length // 2, b - depth // 2

    def furnish(self, interior, items):
        """Puts (obj, barrier, code, props) items on free interior tiles away from the door."""
        def by_a_doorway(t):
            return any(self.L["Tile_Code"][n] in (5, 6) for _, n in neighbours(t))

        spots = [t for t in interior if self.free_floor(t) and t not in self.keep_free and not by_a_doorway(t)]
        self.rng.shuffle(spots)
        placed = []
        for item, t in zip(items, spots):
            obj, barrier, code, props = item
            if code:
                self.add_object(t, code, obj=obj, barrier=barrier, **props)
            else:
                self.L["Obj"][t] = obj
                self.L["Barrier"][t] = barrier
            placed.append(t)
        return placed

    # --- borders
    def border(self, edge, style, crossings=(), depth=3.0, extra=4.0):
        """Makes an edge impassable except across the crossings (ranges of columns
        for north and south, of rows for west and east)."""
        noise = Noise(self.rng.random() * 1e6, 7.0, 2)
        band = []
        for t in range(N):
            c, r = t % COLS, t // COLS
            u, v = self.uv[t]
            if edge == "N":
                d, along = v, c
            elif edge == "S":
                d, along = 100.5 - v, c
            elif edge == "W":
                d, along = u, r
            else:
                d, along = 100.5 - u, r
            limit = depth + extra * noise(u, v)
            if d > limit:
                continue
            if any(lo <= along <= hi for lo, hi in crossings):
                continue
            band.append(t)
        self.block(band, style)
        for lo, hi in crossings:
            mid = (lo + hi) // 2
            seam = {"N": T(mid, 0), "S": T(mid, ROWS - 1), "W": T(0, mid), "E": T(COLS - 1, mid)}[edge]
            self.must_reach[seam] = "the crossing %s %d-%d" % (edge, lo, hi)
            for t in range(N):
                c, r = t % COLS, t // COLS
                u, v = self.uv[t]
                d, along = {"N": (v, c), "S": (100.5 - v, c), "W": (u, r), "E": (100.5 - u, r)}[edge]
                if lo <= along <= hi and d <= 2.6:
                    self.keep_free.add(t)
                    self.reserved.add(t)
        return band

    def block(self, tiles, style):
        rng = self.rng
        for t in tiles:
            if style == "water":
                self.clear_above_floor(t)
                self.L["Base"][t] = rng.choice((111, 112, 113))
                self.L["Base_Decal"][t] = 0
                self.water.add(t)
            elif style == "forest":
                self.clear_above_floor(t)
                self.L["Base"][t] = rng.choice((9, 10, 11, 12, 16))
                self.L["Obj"][t] = rng.choice((251, 252, 253, 254, 255, 251, 252, 61, 62, 63, 64))
                self.L["Barrier"][t] = 1
            elif style == "cliff":
                self.clear_above_floor(t)
                self.L["Base"][t] = 24
                self.L["Obj"][t] = rng.choice((352, 353, 354, 355, 356, 357, 358, 359, 99, 100, 101, 102))
                self.L["Barrier"][t] = 1
            elif style == "snowcliff":
                self.clear_above_floor(t)
                self.L["Base"][t] = rng.choice((81, 82, 83, 84))
                self.L["Obj"][t] = rng.choice((368, 369, 370, 371, 372, 373, 374, 375, 378, 379))
                self.L["Barrier"][t] = 1
            elif style == "rockcliff":
                self.clear_above_floor(t)
                self.L["Base"][t] = rng.choice((101, 102, 103, 104))
                self.L["Obj"][t] = rng.choice((378, 379, 380, 99, 100, 103, 104))
                self.L["Barrier"][t] = 1
            elif style == "hedge":
                self.clear_above_floor(t)
                self.L["Base"][t] = rng.choice((1, 2, 3, 4))
                self.L["Obj"][t] = rng.choice((388, 389, 251, 252, 61, 62))
                self.L["Barrier"][t] = 1
            elif style == "mire":
                self.clear_above_floor(t)
                self.L["Base"][t] = rng.choice((111, 112, 113, 111, 112))
                self.L["Base_Decal"][t] = 0
                self.water.add(t)
            self.reserved.add(t)

    # --- quick travel
    def waystone(self, dest, number):
        """The waystone of quick-travel destination `number` beside tile `dest`, which stays free."""
        self.keep_free.add(dest)
        self.clear_above_floor(dest)
        for d, n in neighbours(dest):
            if d in (1, 8, 2) and self.L["Base"][n] not in (0, 97, 111, 112, 113) and n not in self.inside:
                self.clear_above_floor(n)
                self.add_object(n, 13, obj=154, barrier=1, Description="a waystone carved with travellers' marks.",
                                Script="activate_qt %d" % number)
                self.must_reach[dest] = "quick-travel destination %d" % number
                return n
        raise ValueError("%s: no place for waystone %d" % (self.name, number))

    def smooth(self, kinds, seed, need=6):
        """Evens out the ragged edges of floor patches: a tile of one of the kinds
        (tuples of floors) that has at least `need` of its eight neighbours of one
        other kind becomes that kind. Own random stream: nothing else changes."""
        pick = random.Random(seed)
        kind_of = {}
        for i, floors in enumerate(kinds):
            for f in floors:
                kind_of[f] = i
        base = list(self.L["Base"])
        for t in range(N):
            if base[t] not in kind_of or t in self.water or t in self.inside:
                continue
            counts = {}
            for _, n in neighbours(t):
                k = kind_of.get(base[n])
                if k is not None and k != kind_of[base[t]]:
                    counts[k] = counts.get(k, 0) + 1
            if counts:
                k = max(counts, key=lambda i: (counts[i], i))
                if counts[k] >= need:
                    self.L["Base"][t] = pick.choice(kinds[k])

    def blend(self, kinds, tiles=None, over=()):
        """Transitions between kinds of floor. kinds: (is_kind, first_decal) from
        the lowest rank to the highest; is_kind(t) tells whether tile t is of the
        kind, and decals first_decal .. first_decal + 7 show that floor fading in
        from directions 1..8 (iso_basedecals). Where a tile borders tiles of a
        higher kind, it takes the decal of the kind it borders most, turned toward
        those tiles, so the higher floor runs softly into it. Only tiles without a
        decal (or with one of the decals in `over`, mere ground detail), outside
        water and buildings, are touched; no randomness is used."""
        def rank(t):
            for i in range(len(kinds) - 1, -1, -1):
                if kinds[i][0](t):
                    return i
            return -1

        ranks = [rank(t) for t in range(N)]
        placed = 0
        for t in range(N) if tiles is None else tiles:
            b = self.L["Base"][t]
            # No transitions on water, lava or the void; the land runs over the swamp's edge.
            if (self.L["Base_Decal"][t] and self.L["Base_Decal"][t] not in over) or t in self.water or t in self.inside \
                    or b in (0, 97, 109) or b > 110:
                continue
            here = ranks[t]
            by_kind = {}
            for d, n in neighbours(t):
                if ranks[n] > here:
                    # Edges (even directions) are shared sides; the others only corners.
                    by_kind.setdefault(ranks[n], []).append((d, 1.0 if d % 2 == 0 else 0.5))
            if not by_kind:
                continue
            k = max(by_kind, key=lambda i: (sum(w for _, w in by_kind[i]), i))
            x = y = 0.0
            for d, w in by_kind[k]:
                a = math.radians((d - 1) * 45)
                x += w * math.sin(a)
                y -= w * math.cos(a)
            if math.hypot(x, y) < 0.3:
                d = max(by_kind[k], key=lambda e: e[1])[0]
            else:
                d = int(round(math.degrees(math.atan2(x, -y)) / 45.0)) % 8 + 1
            self.L["Base_Decal"][t] = kinds[k][1] + d - 1
            placed += 1
        return placed

    # --- checks
    def check(self, entry):
        """Every tile that must be reachable is reachable from the entry."""
        L = self.L
        for t in self.keep_free:
            if L["Base"][t] in (0, 97, 111, 112, 113) or L["Barrier"][t] or L["Obj"][t]:
                raise ValueError("%s: tile %d (%d,%d) must stay free floor" % ((self.name, t) + CR(t)))
        seen = {entry}
        todo = [entry]
        while todo:
            t = todo.pop()
            for d, n in neighbours(t):
                if n not in seen and self.walkable(n):
                    seen.add(n)
                    todo.append(n)
        for t, why in self.must_reach.items():
            if t in seen:
                continue
            # A blocked tile (door, exit, object) counts when a neighbour is reachable.
            if any(n in seen for _, n in neighbours(t)):
                continue
            raise ValueError("%s: %s at tile %d (%d,%d) cannot be reached from the entry" % ((self.name, why, t) + CR(t)))
        return seen

    # --- output
    def write_tmx(self, path):
        L = self.L
        gids = {k: [0] * N for k in LAYERS}
        first = {}
        gid = 1
        for name, count, value, layer in TILESETS:
            first[name] = (gid, value, count, layer)
            gid += count
        for k in LAYERS:
            sets = [(n, f) for n, f in first.items() if f[3] == k]
            for t in range(N):
                v = L[k][t]
                if v == 0 and k not in ("Barrier", "Tile_Code"):
                    continue
                if v == 0:
                    continue
                for n, (g, base, count, _) in sets:
                    if base <= v < base + count:
                        gids[k][t] = g + v - base
                        break
                else:
                    raise ValueError("%s: layer %s value %d has no tile" % (self.name, k, v))
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               '<map version="1.8" tiledversion="1.8.2" orientation="staggered" renderorder="right-down" '
               'width="100" height="200" tilewidth="64" tileheight="32" infinite="0" staggeraxis="y" '
               'staggerindex="odd" nextlayerid="9" nextobjectid="%d">' % (len(self.objects) + len(self.creatures) + 1)]
        out.append(" <properties>")
        for k, v in self.props.items():
            if isinstance(v, int) and k == "Ambient_Colour":
                out.append('  <property name="%s" type="color" value="#ff%06x"/>' % (k, v))
            elif isinstance(v, int):
                out.append('  <property name="%s" type="int" value="%d"/>' % (k, v))
            else:
                out.append('  <property name="%s" value=%s/>' % (k, quoteattr(v)))
        out.append(" </properties>")
        for name, (g, _, _, _) in first.items():
            out.append(' <tileset firstgid="%d" source="../tiled/%s.tsx"/>' % (g, name))
        layer_id = 1
        for k in LAYERS:
            extra = ' opacity="0.45"' if k in ("Barrier", "Tile_Code") else ""
            out.append(' <layer id="%d" name="%s" width="100" height="200"%s>' % (layer_id, k, extra))
            out.append('  <data encoding="csv">')
            rows = []
            for r in range(ROWS):
                rows.append(",".join(str(x) for x in gids[k][r * COLS:(r + 1) * COLS]))
            out.append(",\n".join(rows))
            out.append("</data>")
            out.append(" </layer>")
            layer_id += 1
        object_id = 1

        def point(t):
            c, r = CR(t)
            return c * 64 + 32 + 32 * (r & 1), r * 16 + 16

        out.append(' <objectgroup id="%d" name="Objects" color="#ffe0a000">' % layer_id)
        layer_id += 1
        for t in sorted(self.objects):
            props = self.objects[t]
            x, y = point(t)
            label = props.get("Description", "")
            out.append('  <object id="%d" name=%s type="TTInfo" x="%d" y="%d">' % (object_id, quoteattr(label[:40]), x, y))
            object_id += 1
            out.append("   <properties>")
            for k in ("Description", "Description2", "HP", "MAX_HP", "XT_FLAG", "Lock", "Trap", "Value", "State",
                      "Script") + tuple("Item_%d" % i for i in range(8)):
                if k not in props:
                    continue
                v = props[k]
                if isinstance(v, int):
                    out.append('    <property name="%s" type="int" value="%d"/>' % (k, v))
                else:
                    out.append('    <property name="%s" value=%s/>' % (k, quoteattr(v)))
            out.append("   </properties>")
            out.append("   <point/>")
            out.append("  </object>")
        out.append(" </objectgroup>")
        out.append(' <objectgroup id="%d" name="Creatures" color="#ffff3030">' % layer_id)
        for cr in self.creatures:
            x, y = point(cr["tile"])
            out.append('  <object id="%d" name=%s type="creature" x="%d" y="%d">' % (object_id, quoteattr(cr["name"]), x, y))
            object_id += 1
            out.append("   <properties>")
            out.append('    <property name="ID" type="int" value="%d"/>' % cr["ID"])
            if cr["Facing"]:
                out.append('    <property name="Facing" type="int" value="%d"/>' % cr["Facing"])
            if cr["Script"]:
                out.append('    <property name="Script" value=%s/>' % quoteattr(cr["Script"]))
            out.append("   </properties>")
            out.append("   <point/>")
            out.append("  </object>")
        out.append(" </objectgroup>")
        out.append("</map>")
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(out) + "\n")
