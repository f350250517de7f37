#!/usr/bin/env bash
# The game under a real X server (Xvfb): it opens a 1024x768 window titled from the string
# table, and a close request ends it with exit code 1.
set -euo pipefail
bin=$1
run=$2
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_RUNTIME_DIR=$scratch/runtime XDG_DATA_HOME=$scratch/data ALSOFT_DRIVERS=null
unset SDL_VIDEODRIVER
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
cd "$run"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$0" > "$1/game.txt" 2>&1 & pid=$!
  # Up to 30 s: a loaded machine can take a while to start the game.
  for i in $(seq 1 300); do
    xwininfo -root -tree 2>/dev/null | grep -q "\"Valdor Roads\".*1024x768" && break
    sleep 0.1
  done
  xwininfo -root -tree > "$1/windows.txt" 2>&1 || true
  kill -TERM $pid
  wait $pid && code=0 || code=$?
  echo $code > "$1/code.txt"
' "$bin/velkar" "$scratch"
cat "$scratch/game.txt"
grep -q '"Valdor Roads".*1024x768' "$scratch/windows.txt" || { echo "no 1024x768 game window:"; cat "$scratch/windows.txt"; exit 1; }
code=$(cat "$scratch/code.txt")
[ "$code" = 1 ] || { echo "exit code $code, expected 1"; exit 1; }
echo "window seen, exit code 1"
