#!/usr/bin/env bash
# `cmake --install` into a temporary prefix: the game runs from there, from the command of
# its desktop entry too, and its desktop files validate.
# installed_game.sh BUILD_FOLDER APP_ID AUTOPLAY
source "$(dirname "$0")/common.sh"
build=$1 id=$2 autoplay=$3
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" > "$scratch/install.txt" || { cat "$scratch/install.txt"; fail "install"; }
check_desktop_files "$prefix" "$id"
check_game "$prefix/bin/velkar" "$prefix/share/velkar" "$autoplay"

# The menu's command line, with the prefix's bin/ on the path as a system install has it:
# the game runs until the session asks it to close, then ends normally (exit code 1).
command=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$id.desktop")
[ -n "$command" ] || fail "the desktop entry has no Exec line"
# shellcheck disable=SC2086 # the command splits on blanks as a launcher splits it
(cd "$scratch/elsewhere" && PATH="$prefix/bin:$PATH" exec $command) > "$scratch/menu.txt" 2>&1 &
pid=$!
for _ in $(seq 1 300); do
  grep -q '^Info: Game data from' "$scratch/menu.txt" && break
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
sleep 1
kill -0 $pid 2>/dev/null || { cat "$scratch/menu.txt"; fail "\"$command\" from the desktop entry did not keep running"; }
kill -TERM $pid
code=0
wait $pid || code=$?
grep -qxF "Info: Game data from $prefix/share/velkar (beside the program)" "$scratch/menu.txt" ||
  { cat "$scratch/menu.txt"; fail "\"$command\" did not read the installed data"; }
[ "$code" = 1 ] || fail "\"$command\" ended with $code, expected 1"
echo "installed under $prefix: desktop files valid, game started, level 1 won, menu command ran"
