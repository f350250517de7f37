# Shared by the installation tests: a scratch folder with private runtime and profile
# folders, and the checks of an installed game that a player would see.
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
export XDG_RUNTIME_DIR=$scratch/runtime XDG_DATA_HOME=$scratch/home
# Only the installation's own folder may hold the data: no system-wide copy is found.
export XDG_DATA_DIRS=$scratch/no-data
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME" "$scratch/elsewhere"
chmod 700 "$XDG_RUNTIME_DIR"

fail() {
  echo "FAIL: $*"
  exit 1
}

# check_game PROGRAM SHARE AUTOPLAY: the installed program, started from an unrelated
# working folder, finds its data in SHARE beside it and draws its first frame; the
# playtester wins level 1 on that data; nothing is written into SHARE.
check_game() {
  local program=$1 share=$2 autoplay=$3 code=0
  touch "$scratch/before"
  (cd "$scratch/elsewhere" && "$program" --startup-time) > "$scratch/start.txt" 2>&1 || code=$?
  cat "$scratch/start.txt"
  [ "$code" = 1 ] || fail "the installed game exited with $code, expected 1"
  grep -qxF "Info: Game data from $share (beside the program)" "$scratch/start.txt" ||
    fail "the installed game did not say it read $share"
  grep -q '^startup: first frame after' "$scratch/start.txt" || fail "no first frame"
  (cd "$scratch/elsewhere" && "$autoplay" --run-dir "$share" --play-level 1) > "$scratch/play.txt" 2>&1 ||
    { cat "$scratch/play.txt"; fail "the playtester did not finish"; }
  tail -n 1 "$scratch/play.txt"
  tail -n 1 "$scratch/play.txt" | grep -q '^{"level":1,"won":true,' || fail "level 1 was not won on the installed data"
  local written
  written=$(find "$share" -newer "$scratch/before")
  [ -z "$written" ] || fail "written into the installed data: $written"
}

# check_desktop_files PREFIX ID: the desktop entry and the AppStream metadata validate, and
# every icon size is there.
check_desktop_files() {
  local prefix=$1 id=$2 size header
  desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
  for size in 16 24 32 48 64 128 256 512; do
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    header=$(od -An -tx1 -j16 -N8 "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" | tr -d ' \n')
    [ "$header" = "$(printf '%08x%08x' "$size" "$size")" ] || fail "icon ${size}x${size} is not that size: $header"
  done
  grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "no scalable icon"
  grep -q '^\.TH VELKAR 6' "$prefix/share/man/man6/velkar.6" || fail "no man page"
}
