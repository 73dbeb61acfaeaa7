#!/usr/bin/env bash
# record_window.sh KAEL3 DIR FRAMES
#
# A real windowed session, recorded: starts the game on map 5050 two rows
# below its north border, holds keypad 8 in its window (xdotool) until the
# game ends after FRAMES frames. Leaves DIR/rec.txt and DIR/window.json.
set -u
kael3="$1" dir="$2" frames="$3"

"$kael3" --windowed --no-audio --quickstart fighter --map 5050 --tile 1045 --frames "$frames" \
  --record "$dir/rec.txt" --save-dir "$dir/window_save" --dump-state "$dir/window.json" &
game=$!

# The window appears once start-up is done; a game that died is not waited for.
win=""
for _ in $(seq 1200); do
  win="$(xdotool search --onlyvisible --name 'Kael III' 2>/dev/null | head -n 1)"
  [ -n "$win" ] && break
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
if [ -n "$win" ]; then
  xdotool windowfocus --sync "$win"
  xdotool keydown KP_8
fi
wait "$game"
status=$?
[ -n "$win" ] && xdotool keyup KP_8
[ -n "$win" ] || echo "record_window.sh: the game window never appeared" >&2
exit "$status"
