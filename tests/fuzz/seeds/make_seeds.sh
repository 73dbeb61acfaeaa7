#!/usr/bin/env bash
# Remakes the seed corpora (tests/fuzz/corpus/TARGET/) from the real content:
# the staged members of a built pack, the hand-written tables and the test
# replays. Seeds are committed; run this only when a format changes.
#   tests/fuzz/seeds/make_seeds.sh [BUILD_DIR]    (default build/dev, built with its content)
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
build="$(cd "${1:-$root/build/dev}" && pwd)"
staging="$build/staging"
corpus="$root/tests/fuzz/corpus"
fuzz_build="$root/build/fuzz"
# The pack seeds are encrypted with the fuzz target's own password (fuzz_pack.cpp).
password="Fuzz-Pack-Password"

for needed in "$staging/maps/5050.map" "$staging/gfx" "$staging/sound"; do
  [ -e "$needed" ] || { echo "make_seeds: $needed is missing: build the content first" >&2; exit 1; }
done
rm -rf "$corpus"
mkdir -p "$corpus"/{fuzz_map,fuzz_ent,fuzz_fir,fuzz_general_cfg,fuzz_general_items,fuzz_entities,fuzz_spells,fuzz_replay,fuzz_png,fuzz_wav,fuzz_ogg,fuzz_pack,fuzz_script,fuzz_quests,fuzz_dialogue}

# Maps and creatures, as the pack ships them and as the map cache holds them.
cmake --build "$fuzz_build" --target make_map_seeds >/dev/null
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
"$fuzz_build/make_map_seeds" "$staging/maps/5050.map" "$staging/maps/5050.ent" "$tmp"
# The map target's first byte picks the flavour: 0 pack, 1 cache.
{ printf '\x00'; cat "$staging/maps/5050.map"; } > "$corpus/fuzz_map/pack.map"
{ printf '\x01'; cat "$tmp/cache.map"; } > "$corpus/fuzz_map/cache.map"
cp "$staging/maps/5050.ent" "$corpus/fuzz_ent/pack.ent"
cp "$tmp/cache.ent" "$corpus/fuzz_ent/cache.ent"
cp "$tmp/cache.fir" "$corpus/fuzz_fir/cache.fir"

# Tables and configuration. The creature seeds start with the byte that picks
# the kind looked up (kind = 1 + byte % 199); a few rows keep them small.
cp "$root/content/general.cfg" "$corpus/fuzz_general_cfg/general.cfg"
cp "$root/content/data/general_items.csv" "$corpus/fuzz_general_items/general_items.csv"
cp "$root/content/data/spells.csv" "$corpus/fuzz_spells/spells.csv"
rows="$(head -n 12 "$root/content/data/entities.csv")"
for byte in 0 4 10; do
  { printf "\\x$(printf %02x $byte)"; printf '%s\n' "$rows"; } > "$corpus/fuzz_entities/kind_$((byte + 1)).csv"
done

cp "$root"/tests/cli/replays/*.txt "$corpus/fuzz_replay/"

# Saved games: the recorded files of the saves tests, behind the byte that
# picks the reader (0 savename, 1 char, 2 kael3.more, 3 the header alone).
mkdir -p "$corpus/fuzz_save"
golden="$root/tests/saves/golden"
{ printf '\x00'; cat "$golden/hero.savename"; } > "$corpus/fuzz_save/savename"
{ printf '\x01'; cat "$golden/hero.char"; } > "$corpus/fuzz_save/char"
{ printf '\x02'; cat "$golden/hero.more"; } > "$corpus/fuzz_save/more"
{ printf '\x03'; cat "$golden/hero.savename"; } > "$corpus/fuzz_save/header"

# The smallest pictures and sounds of the pack, whole.
ls -S "$staging"/gfx/*.png | tail -n 3 | while read -r f; do cp "$f" "$corpus/fuzz_png/"; done
ls -S "$staging"/sound/*.wav | tail -n 1 | while read -r f; do cp "$f" "$corpus/fuzz_wav/"; done
# Music is long: the smallest piece's first Ogg pages (its headers and a few
# audio pages, cut at a page boundary) make a short but whole stream.
ogg="$(ls -S "$staging"/music/*.ogg | tail -n 1)"
python3 - "$ogg" "$corpus/fuzz_ogg/$(basename "$ogg")" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
at = 0
while at < len(data) and at < 8192:
    assert data[at:at + 4] == b'OggS', 'not an Ogg page'
    segments = data[at + 26]
    at += 27 + segments + sum(data[at + 27:at + 27 + segments])
open(sys.argv[2], 'wb').write(data[:at])
PY

# A small pack: the item table deflated, a picture stored, both encrypted.
mkdir -p "$tmp/pack/data" "$tmp/pack/gfx"
cp "$root/content/data/general_items.csv" "$tmp/pack/data/"
cp "$(ls "$corpus"/fuzz_png/*.png | head -n 1)" "$tmp/pack/gfx/"
(cd "$tmp/pack" && zip -q -P "$password" -X "$corpus/fuzz_pack/pack.zip" data/general_items.csv &&
  zip -q -0 -P "$password" -X "$corpus/fuzz_pack/pack.zip" gfx/*.png)
# Single members of the traditional encryption, for the table-driven reader.
python3 "$root/tests/fuzz/seeds/make_pkware_seeds.py" "$corpus/fuzz_pkware"
# Script lines, each behind a context byte (5: the player's tile, no item slot).
n=0
grep -v '^#' "$root/tests/fuzz/seeds/script_seeds.txt" | while IFS= read -r line; do
  printf '\x05%s' "$line" > "$corpus/fuzz_script/seed_$(printf %02d $n)"
  n=$((n + 1))
done
# The quest file behind a stage byte; a dialogue behind its entry byte and eight replies chosen.
{ printf '\x03'; cat "$root/tests/fuzz/seeds/quests_seed.txt"; } > "$corpus/fuzz_quests/quests.txt"
{ printf '\x00\x00\x01\x02\x00\x01\x00\x02\x00'; cat "$root/tests/fuzz/seeds/dialogue_seed.txt"; } \
  > "$corpus/fuzz_dialogue/first.txt"
{ printf '\x01\x02\x01\x00\x01\x00\x00\x00\x00'; cat "$root/tests/fuzz/seeds/dialogue_seed.txt"; } \
  > "$corpus/fuzz_dialogue/again.txt"
du -sh "$corpus"
