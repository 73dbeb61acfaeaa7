#!/usr/bin/env python3
"""Lists every sound name the game's source code and data play, so none is forgotten.

Finds the names in
  - calls in src/: Play_Sound("x"), Play_Sound_At("x", ...), Preload_Sound("x") and any
    string literal ending in ".wav";
  - the creature table (content/data/entities.csv, columns 34-38);
  - script text in content/data and content/maps: "sound (x)".
Names are compared as the game plays them: lower-cased, without ".wav".

  list_sound_names.py [--source ROOT]                 print the names and where each is used
  list_sound_names.py --check --staging DIR [...]     fail when sound/NAME.wav (or music/) is missing
"""

import argparse
import os
import re
import sys

CALL = re.compile(r'\b(?:Play_Sound_At|Play_Sound|Preload_Sound)\s*\(\s*"([^"\\]+)"')
WAV = re.compile(r'"([A-Za-z0-9_\-]+)\.wav"')
SCRIPT = re.compile(r'\bsound\s*\(\s*([^)\s][^)]*?)\s*\)', re.IGNORECASE)
MUSIC_NAMES = {"battle_loop"}  # played from the music folder


def norm(name):
    n = name.strip().lower()
    return n[:-4] if n.endswith(".wav") else n


def walk(root, exts):
    if not os.path.isdir(root):
        return
    for base, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if not d.startswith(".")]
        for f in sorted(files):
            if f.endswith(exts):
                yield os.path.join(base, f)


def scan(source):
    found = {}

    def add(name, where):
        name = norm(name)
        if name and name != "*" and re.fullmatch(r"[a-z0-9_\-]+", name):
            found.setdefault(name, set()).add(where)

    for path in walk(os.path.join(source, "src"), (".cpp", ".hpp", ".h")):
        rel = os.path.relpath(path, source)
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for m in CALL.finditer(text):
            add(m.group(1), rel)
        for m in WAV.finditer(text):
            add(m.group(1), rel)
    data = os.path.join(source, "content", "data")
    entities = os.path.join(data, "entities.csv")
    if os.path.isfile(entities):
        with open(entities, encoding="utf-8", errors="replace") as f:
            for i, line in enumerate(f):
                if i == 0:
                    continue
                fields = line.rstrip("\r\n").split(",")
                for col in range(33, min(38, len(fields))):
                    add(fields[col], "content/data/entities.csv")
    for root in (data, os.path.join(source, "content", "maps")):
        for path in walk(root, (".txt", ".csv", ".tmx", ".tsx", ".ent")):
            rel = os.path.relpath(path, source)
            with open(path, encoding="utf-8", errors="replace") as f:
                for m in SCRIPT.finditer(f.read()):
                    add(m.group(1), rel)
    return found


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--source", default=os.path.normpath(os.path.join(here, "..", "..")))
    ap.add_argument("--staging", help="the staged data pack (with sound/ and music/)")
    ap.add_argument("--check", action="store_true", help="fail when a played sound is not in the staging folder")
    args = ap.parse_args()

    found = scan(args.source)
    if not args.check:
        for name in sorted(found):
            print("%-28s %s" % (name, ", ".join(sorted(found[name]))))
        return 0
    if not args.staging:
        ap.error("--check needs --staging")
    missing = []
    for name in sorted(found):
        folder = "music" if name in MUSIC_NAMES else "sound"
        if not os.path.isfile(os.path.join(args.staging, folder, name + ".wav")):
            missing.append(name)
    for name in missing:
        print("sound %s.wav is played by %s but not made (add it to content/sound/)"
              % (name, ", ".join(sorted(found[name]))), file=sys.stderr)
    print("sounds: %d names played, %d missing" % (len(found), len(missing)))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
