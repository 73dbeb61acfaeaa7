#!/usr/bin/env python3
"""Lists every picture name the game's source code and data load, so none is forgotten.

Finds the names in
  - the source (src/): any string literal ending in ".png";
  - names the source builds from a literal prefix and a number ("iso_trees" + n + ".png"): the
    numbers come from the data (FAMILIES below); a family the script cannot resolve is an error;
  - the creature table (content/data/entities.csv, the Sprite column) + ".png";
  - the maps (content/maps/*.tmx): "Tree_Set" (iso_trees<N>.png), "Parallax_Image" and the
    custom large objects' image names ("Description2" values ending in ".png").
Names are compared lower-cased, as members of gfx/.

EXPECTED_LATER lists pictures the game's rules name for screens whose code is not written yet
and that the pack does not make yet: they are reported, never failed. Once the code loads one
of them, it is an ordinary name and must be made.

  list_picture_names.py [--source ROOT]               print the names and where each is used
  list_picture_names.py --check --staging DIR [...]   fail when gfx/NAME is missing
"""

import argparse
import csv
import os
import re
import sys

from list_sound_names import walk  # the same walk over source and data folders

LITERAL = re.compile(r'"([A-Za-z0-9_\-]+\.png)"')
FAMILY = re.compile(r'"([A-Za-z0-9_\-]+)"\s*\+[^;"]*?\+\s*"\.png"')
TMX_PROPERTY = re.compile(r'<property\s+name="([A-Za-z0-9_]+)"(?:\s+type="[a-z]+")?\s+value="([^"]*)"')

# Pictures that are not members of the data pack: the player's own portrait lives in the
# saved-games folder.
NOT_IN_PACK = {"mypic.png"}
# Names built with a number that are not members either: screenshots go to the saved-games folder.
NOT_IN_PACK_FAMILIES = {"vk3_screen"}

# Screens of the rules whose code has not landed and whose pictures are not made yet.
EXPECTED_LATER = {
    # Prologue
    "prologue.png", "prologue_text.png", "prologue_flare.png", "prologue_crux.png",
    "prologue_crux_glow.png", "prologue_orakur.png", "prologue_backdrop.png", "prologue_scene1.png",
    "prologue_scene1_glow.png", "prologue_scene2m.png", "prologue_scene2f.png",
    # Launcher
    "launchscreen.png", "launchgame_glow.png",
    # Character editor: the gem bars (their use is not settled until the editor is written)
    "gembars.png",
    # Saving and loading
    "save_dialog.png", "load_dialog.png",
    # Books, text input
    "note_sheet.png", "input_paper.png",
    # Merchants, alchemy, options, camping
    "trade_menu.png", "trade_menu_hl.png", "mixer.png", "recipe_page.png",
    "option_menu.png", "optionstext.png", "hourglass.png",
    # Traps and locks
    "trap.png", "tumbler_a.png", "tumbler_f.png", "comboframe.png", "combonumbers.png",
    # Weather, death, final score, scripted scenes and the ending
    "starfield.png", "deathtext6.png", "final_score.png",
    "kam_back.png", "kam_eyes.png", "kam_head.png", "kam_lpaw.png", "kam_rpaw.png",
    "epi_1.png", "epi_2.png", "epi_3.png", "end_text_erubor.png", "end_text_malkur.png", "pak.png",
    "end_starfield.png", "end_sequence1.png", "end_sequence14.png",
}


def scan(source):
    found, families, problems = {}, {}, []

    def add(name, where):
        name = name.strip().lower()
        if name and name not in NOT_IN_PACK and re.fullmatch(r"[a-z0-9_\-]+\.png", name):
            found.setdefault(name, set()).add(where)

    for path in walk(os.path.join(source, "src"), (".cpp", ".hpp", ".h")):
        rel = os.path.relpath(path, source)
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for m in LITERAL.finditer(text):
            add(m.group(1), rel)
        for m in FAMILY.finditer(text):
            families.setdefault(m.group(1).lower(), set()).add(rel)

    entities = os.path.join(source, "content", "data", "entities.csv")
    if os.path.isfile(entities):
        with open(entities, encoding="utf-8", errors="replace", newline="") as f:
            rows = list(csv.reader(f))
        if rows:
            col = rows[0].index("Sprite") if "Sprite" in rows[0] else 8
            for row in rows[1:]:
                if len(row) > col and row[col].strip() not in ("", "*", "0"):
                    add(row[col] + ".png", "content/data/entities.csv")

    # The stock portraits of the heroes, port1 to port12 (men 1-6, women 7-12).
    numbers = {"iso_trees": set(), "port": {(n, "the character editor's stock portraits") for n in range(1, 13)}}
    for path in walk(os.path.join(source, "content", "maps"), (".tmx",)):
        rel = os.path.relpath(path, source)
        with open(path, encoding="utf-8", errors="replace") as f:
            for m in TMX_PROPERTY.finditer(f.read()):
                key, value = m.group(1), m.group(2).strip()
                if key == "Tree_Set" and value.isdigit():
                    numbers["iso_trees"].add((int(value), rel))
                elif key == "Parallax_Image" and value and value.upper() != "EMPTY":
                    add(value if value.lower().endswith(".png") else value + ".png", rel)
                elif key == "Description2" and value.lower().endswith(".png"):
                    add(value, rel)

    for prefix, users in families.items():
        if prefix in NOT_IN_PACK_FAMILIES:
            continue
        if prefix not in numbers:
            problems.append("the code builds picture names from \"%s\" and a number (%s); teach %s which numbers"
                            % (prefix, ", ".join(sorted(users)), os.path.basename(__file__)))
            continue
        for n, rel in numbers[prefix]:
            add("%s%d.png" % (prefix, n), rel)
    return found, problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--source", default=os.path.normpath(os.path.join(here, "..", "..")))
    ap.add_argument("--staging", help="the staged data pack (with gfx/)")
    ap.add_argument("--check", action="store_true", help="fail when a loaded picture is not in the staging folder")
    args = ap.parse_args()

    found, problems = scan(args.source)
    later = sorted(EXPECTED_LATER - set(found))
    if not args.check:
        for name in sorted(found):
            print("%-28s %s" % (name, ", ".join(sorted(found[name]))))
        print("\nexpected later (named by the rules, loaded by no code yet, not made yet):")
        for name in later:
            print("  " + name)
        for p in problems:
            print("problem: " + p, file=sys.stderr)
        return 1 if problems else 0
    if not args.staging:
        ap.error("--check needs --staging")
    gfx = os.path.join(args.staging, "gfx")
    missing = [n for n in sorted(found) if not os.path.isfile(os.path.join(gfx, n))]
    for name in missing:
        print("picture %s is loaded by %s but not made (add it to content/art/)"
              % (name, ", ".join(sorted(found[name]))), file=sys.stderr)
    for p in problems:
        print("picture names: " + p, file=sys.stderr)
    made_ahead = [n for n in later if os.path.isfile(os.path.join(gfx, n))]
    for name in made_ahead:
        print("note: %s is made now; take it off EXPECTED_LATER" % name)
    print("pictures: %d names loaded, %d missing; %d expected later"
          % (len(found), len(missing), len(later) - len(made_ahead)))
    return 1 if missing or problems else 0


if __name__ == "__main__":
    sys.exit(main())
