#!/usr/bin/env bash
# The game under a real X server (Xvfb): it opens a 1024x768 window titled from the string
# table, and a close request ends it with exit code 1.
set -euo pipefail
bin=$1
run=$2
# X clients look for the server on an abstract socket first, and abstract sockets are shared
# by every X server in the network namespace (other containers on the machine included):
# one answering on the display our server got turns the game away. A namespace of our own
# keeps the game and our server together; without unshare the test runs as it is.
if [ -z "${XAL_XVFB_OWN_NET:-}" ]; then
  for how in "--net" "--net --map-root-user"; do
    # shellcheck disable=SC2086 # the options split on blanks
    if unshare $how true 2>/dev/null; then XAL_XVFB_OWN_NET=1 exec unshare $how bash "$0" "$@"; fi
  done
fi
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 1; }
scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$scratch/runtime XDG_DATA_HOME=$scratch/data ALSOFT_DRIVERS=null
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME"
chmod 700 "$XDG_RUNTIME_DIR"

# The server picks its own display number and tells it on a pipe once it accepts clients.
# Picking a number ahead (as "xvfb-run -a" does, from the lock files in /tmp) can land on a
# display another X server on this machine already answers on its abstract socket, where
# the game is then turned away.
exec 3> "$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp > "$scratch/xvfb.txt" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 1 100); do
  [ -s "$scratch/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
[ -s "$scratch/display" ] || { echo "Xvfb did not start:"; cat "$scratch/xvfb.txt"; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' < "$scratch/display")"

cd "$run"
"$bin/velkar" > "$scratch/game.txt" 2>&1 & pid=$!
# Up to 30 s: a loaded machine can take a while to start the game.
for _ in $(seq 1 300); do
  xwininfo -root -tree 2>/dev/null | grep -q '"Valdor Roads".*1024x768' && break
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
xwininfo -root -tree > "$scratch/windows.txt" 2>&1 || true
kill -TERM $pid 2>/dev/null || true
wait $pid && code=0 || code=$?
cat "$scratch/game.txt"
if ! grep -q '"Valdor Roads".*1024x768' "$scratch/windows.txt"; then
  echo "no 1024x768 game window on $DISPLAY:"
  cat "$scratch/windows.txt"
  echo "X server log:"
  cat "$scratch/xvfb.txt"
  exit 1
fi
[ "$code" = 1 ] || { echo "exit code $code, expected 1"; exit 1; }
echo "window seen, exit code 1"
