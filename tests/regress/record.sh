#!/usr/bin/env bash
# Records the golden state dumps and pictures of the regression runs.
#   tests/support/with_xvfb.sh tests/regress/record.sh BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: record.sh BUILD_DIR}" && pwd)"
mkdir -p "$here/golden"
save="$(mktemp -d)"
trap 'rm -rf "$save"' EXIT
grep -v '^#' "$here/cases.txt" | while read -r name frames args; do
  [ -n "$name" ] || continue
  # shellcheck disable=SC2086
  (cd "$build" && LIBGL_ALWAYS_SOFTWARE=1 ./kael3 --windowed --no-audio $args --frames "$frames" \
    --replay "$here/replays/$name.txt" --save-dir "$save/$name" \
    --dump-state "$here/golden/$name.json" --screenshot "$here/golden/$name.png") </dev/null
  echo "recorded $name"
done
