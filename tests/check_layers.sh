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
status=0
for dir in "$root"/src/*/; do
  folder=$(basename "$dir")
  case " $layers " in
    *" $folder "*) ;;
    *) echo "src/$folder: a folder of src/ that is not in KAEL3_LAYERS"; status=1 ;;
  esac
done
# Every quoted include naming a folder: file:line:folder. Folders of tests/
# that are no layer (support, smoke, cli...) may include anything.
cd "$root" || exit 2
grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' src tests \
     --include='*.cpp' --include='*.hpp' --include='*.h' |
  awk -v layers="$layers" '
    BEGIN { n = split(layers, l, " "); for (i = 1; i <= n; ++i) rank[l[i]] = i }
    {
      split($0, part, ":"); file = part[1]; line = part[2]
      split(file, path, "/"); own = path[2]
      target = $0; sub(/^[^"]*"/, "", target); sub(/\/.*/, "", target)
      if (!(own in rank) || !(target in rank)) next
      if (rank[target] > rank[own]) {
        printf "%s:%s: %s includes %s, a layer above it\n", file, line, own, target
        bad = 1
      }
    }
    END { exit bad }' || status=1
[ $status -eq 0 ] && echo "layers intact: $layers"
exit $status
