#!/usr/bin/env python3
"""Checks the map generator's floor passes: transitions between kinds of floor,
smoothing of ragged patches, and that these passes touch nothing but the floors
and their decals.

    python3 test_mapgen.py
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import generate_maps as gm  # noqa: E402
from mapgen import LAYERS, T, Map, neighbours  # noqa: E402

LOW, HIGH = (1, 2), (98, 99)
FIRST = 65  # the high kind's decals: FIRST + direction - 1


def kinds(m):
    return [(gm.floor_kind(m, LOW), 121), (gm.floor_kind(m, HIGH), FIRST)]


def blank():
    m = Map("test", 1)
    for t in range(len(m.L["Base"])):
        m.L["Base"][t] = 1
    return m


def toward(t, d):
    return dict(neighbours(t))[d]


class Blend(unittest.TestCase):
    def test_a_tile_takes_the_higher_floor_from_the_side_it_borders(self):
        # (higher neighbours as directions, the direction of the decal)
        cases = [((2,), 2), ((1,), 1), ((2, 4), 3), ((6, 7, 8), 7), ((8, 1, 2), 1), ((4, 6), 5), ((2, 6), 2)]
        for dirs, want in cases:
            m = blank()
            t = T(50, 100)
            for d in dirs:
                m.L["Base"][toward(t, d)] = 98
            m.blend(kinds(m), tiles=[t])
            self.assertEqual(m.L["Base_Decal"][t], FIRST + want - 1, "neighbours %s" % (dirs,))

    def test_higher_or_equal_tiles_water_and_marked_tiles_keep_their_decal(self):
        m = blank()
        t = T(50, 100)
        m.L["Base"][toward(t, 2)] = 98
        m.L["Base"][t] = 99  # higher itself
        m.blend(kinds(m), tiles=[t])
        self.assertEqual(m.L["Base_Decal"][t], 0)
        for setup in ("water", "deep", "scorch", "pebbles"):
            m = blank()
            m.L["Base"][toward(t, 2)] = 98
            if setup == "water":
                m.water.add(t)
            elif setup == "deep":
                m.L["Base"][t] = 111
            else:
                m.L["Base_Decal"][t] = gm.SCORCH if setup == "scorch" else gm.PEBBLES[0]
            m.blend(kinds(m), tiles=[t], over=gm.PEBBLES)
            want = {"water": 0, "deep": 0, "scorch": gm.SCORCH, "pebbles": FIRST + 1}[setup]
            self.assertEqual(m.L["Base_Decal"][t], want, setup)

    def test_smoothing_takes_in_a_lone_tile_but_leaves_edges(self):
        m = blank()
        lone, edge = T(50, 100), T(20, 100)
        m.L["Base"][lone] = 98
        m.L["Base"][edge] = 98
        for d in (1, 2, 3):
            m.L["Base"][toward(edge, d)] = 98
        m.smooth([LOW, HIGH], 5)
        self.assertIn(m.L["Base"][lone], LOW)
        self.assertIn(m.L["Base"][edge], HIGH)


class Maps(unittest.TestCase):
    def test_floor_passes_change_only_floors_and_their_decals(self):
        for make in (gm.weeping_mountain, gm.saltmarsh):
            full = make()
            saved = (gm.burn_crater, gm.in_patches, Map.smooth, Map.blend)
            gm.burn_crater = gm.in_patches = lambda *a, **k: None
            Map.smooth = Map.blend = lambda *a, **k: 0
            try:
                plain = make()
            finally:
                gm.burn_crater, gm.in_patches, Map.smooth, Map.blend = saved
            for layer in LAYERS:
                if layer not in ("Base", "Base_Decal"):
                    self.assertEqual(full.L[layer], plain.L[layer], "%s %s" % (full.name, layer))
            self.assertEqual(full.objects, plain.objects)
            self.assertEqual(full.creatures, plain.creatures)
            self.assertNotEqual(full.L["Base_Decal"], plain.L["Base_Decal"])
            # The same map again is the same map.
            again = make()
            self.assertEqual(full.L, again.L, full.name)


if __name__ == "__main__":
    unittest.main()
