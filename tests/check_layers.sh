#!/bin/sh
# Fails on any include that runs upward through the layers of src/: a folder
# of src/ (and its folder of tests/) includes only itself and the folders below
# it. The order is read from src/CMakeLists.txt, where it is written once.
root="$1"
layers=$(sed -n 's/^set(KAEL3_LAYERS \([a-z_ ]*\))$/\1/p' "$root/src/CMakeLists.txt")
if [ -z "$layers" ]; then
  echo "no KAEL3_LAYERS line in src/CMakeLists.txt"
  exit 2
fi
rank() {
  n=0
  for l in $layers; do
    n=$((n + 1))
    if [ "$l" = "$1" ]; then echo $n; return; fi
  done
  echo 0
}
status=0
for top in src tests; do
  for dir in "$root/$top"/*/; do
    folder=$(basename "$dir")
    own=$(rank "$folder")
    if [ "$own" -eq 0 ]; then
      [ "$top" = tests ] && continue # tests of no layer: support, smoke, cli...
      echo "$top/$folder: a folder of src/ that is not in KAEL3_LAYERS"
      status=1
      continue
    fi
    # Every quoted include naming a folder of src/.
    out=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' "$dir" --include='*.cpp' --include='*.hpp' --include='*.h' |
      while IFS= read -r hit; do
        target=$(printf '%s\n' "$hit" | sed -E 's/^[^:]*:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*"([a-z_]+)\/.*/\1/')
        [ -d "$root/src/$target" ] || continue
        r=$(rank "$target")
        if [ "$r" -gt "$own" ]; then
          file=$(printf '%s\n' "$hit" | cut -d: -f1-2)
          echo "${file#"$root"/}: $folder includes $target, a layer above it"
        fi
      done)
    if [ -n "$out" ]; then
      echo "$out"
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "layers intact: $layers"
exit $status
