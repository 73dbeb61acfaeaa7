#!/usr/bin/env bash
# with_xvfb.sh COMMAND [ARGS...]
#
# Runs COMMAND under a virtual X server of its own. The server picks a free
# display itself and tells us its number (-displayfd), so any number of test
# runs can start side by side without racing for a display number. Only
# clients holding this run's random cookie may connect. The server is stopped
# when COMMAND ends; the exit status is COMMAND's.
set -u

if [ $# -eq 0 ]; then
  echo "usage: with_xvfb.sh COMMAND [ARGS...]" >&2
  exit 2
fi
XVFB="${XVFB:-Xvfb}"
XAUTH="${XAUTH:-xauth}"

work="$(mktemp -d "${TMPDIR:-/tmp}/kael3-xvfb.XXXXXX")" || exit 1
server=""
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

cookie="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
# The server loads every cookie in its file whatever the display; the clients'
# file gets the real number once the server has chosen it.
: >"$work/server" && : >"$work/client" || exit 1
"$XAUTH" -q -f "$work/server" add :0 MIT-MAGIC-COOKIE-1 "$cookie" || exit 1

mkfifo "$work/display" || exit 1
# -noreset: by default the server resets when its last client leaves, and a
# window opened during the reset finds no display (a test that opens a second
# window after closing the first).
"$XVFB" -displayfd 3 -auth "$work/server" -screen 0 1280x1024x24 -nolisten tcp -noreset \
  3>"$work/display" >"$work/log" 2>&1 </dev/null &
server=$!
# The number arrives once the server accepts clients; end of file means it died.
display=""
read -r display <"$work/display"
case "$display" in
  '' | *[!0-9]*)
    echo "with_xvfb.sh: the virtual X server did not start:" >&2
    cat "$work/log" >&2
    exit 1
    ;;
esac

export XAUTHORITY="$work/client"
"$XAUTH" -q -f "$XAUTHORITY" add ":$display" MIT-MAGIC-COOKIE-1 "$cookie" || exit 1
export DISPLAY=":$display"
unset WAYLAND_DISPLAY

"$@"
status=$?
exit "$status"
