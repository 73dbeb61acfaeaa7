#!/usr/bin/env bash
# check_generators.sh [BUILD_ROOT]
#
# The tree must build from scratch with every generator CMake offers on Debian,
# not only with Ninja: each is configured afresh and builds the steps that
# write stamp files and stage pack members (the part generators treat
# differently: Ninja makes the folders of a step's outputs, Makefiles do not).
# The compilers are the same for all generators, and the ci preset already
# builds the whole tree, so this stays quick.
set -euo pipefail
cd "$(dirname "$0")/../.."
root="${1:-build/generators}"
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

for generator in "Unix Makefiles" "Ninja Multi-Config"; do
  dir="$root/${generator// /-}"
  rm -rf "$dir"
  mkdir -p "$root"
  echo "== $generator: configure and build the staging steps in $dir"
  cmake -S . -B "$dir" -G "$generator" -DKAEL3_TESTS=OFF -DKAEL3_BENCH=OFF >"$dir.log" 2>&1 ||
    { cat "$dir.log"; exit 1; }
  cmake --build "$dir" --target stage_content_data compile_maps -j 2 >>"$dir.log" 2>&1 ||
    { cat "$dir.log"; exit 1; }
  for stamp in content_data maps; do
    [ -f "$dir/stamps/$stamp.stamp" ] || { echo "$generator: stamps/$stamp.stamp was not written" >&2; exit 1; }
  done
done
echo "== every generator configured and staged from scratch"
