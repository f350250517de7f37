#!/usr/bin/env bash
# `cpack -G DEB`: the package unpacked into a temporary root (dpkg-deb -x) runs, and its
# declared dependencies name the package of every library the program links, and of the
# GL libraries SDL opens at run time (which no linker table shows).
# debian_package.sh BUILD_FOLDER APP_ID AUTOPLAY
source "$(dirname "$0")/common.sh"
build=$1 id=$2 autoplay=$3
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/package" > "$scratch/cpack.txt" 2>&1 ||
  { cat "$scratch/cpack.txt"; fail "cpack"; }
deb=$(find "$scratch/package" -maxdepth 1 -name 'velkar_*.deb')
[ -n "$deb" ] || fail "no velkar_*.deb made"
dpkg-deb -I "$deb"
root=$scratch/root
dpkg-deb -x "$deb" "$root"
[ -x "$root/usr/bin/velkar" ] || fail "no /usr/bin/velkar in the package"
check_desktop_files "$root/usr" "$id"
check_game "$root/usr/bin/velkar" "$root/usr/share/velkar" "$autoplay"

# The package that owns a library file (dpkg knows it under /lib or /usr/lib).
owner() {
  local path=$1 candidate
  for candidate in "$path" "/usr${path#/usr}" "${path#/usr}" "$(readlink -f "$path")"; do
    dpkg -S "$candidate" 2>/dev/null | sed -n '1s/:.*//p' | grep . && return 0
  done
  return 1
}
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
declared=" $(echo "$depends" | sed 's/([^)]*)//g; s/[,|]/ /g') "
program=$root/usr/bin/velkar
mapfile -t needed < <(readelf -d "$program" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p')
# One start of the unpacked game tells which files the loader used and what SDL opened.
(cd "$scratch/elsewhere" && LD_DEBUG=libs,files "$program" --startup-time) 2> "$scratch/loader.txt" > /dev/null || true
mapfile -t opened < <(sed -n 's/.*file=\([^ ]*\) .*dynamically loaded by .*libSDL2.*/\1/p' "$scratch/loader.txt" | sort -u)
[ ${#needed[@]} -gt 0 ] || fail "no linked libraries read from $program"
[ ${#opened[@]} -gt 0 ] || fail "SDL opened no GL library"
for library in "${needed[@]}" "${opened[@]}"; do
  path=$(sed -n "s/.*calling init: \(.*\/$library\)\$/\1/p" "$scratch/loader.txt" | head -n 1)
  [ -n "$path" ] || fail "the game did not load $library"
  package=$(owner "$path") || fail "no package owns $path"
  case "$declared" in
    *" $package "*) echo "$library: $package (declared)" ;;
    *) fail "$library comes from $package, which the package does not depend on" ;;
  esac
done
echo "package $(basename "$deb"): unpacked game runs, level 1 won, dependencies cover ${#needed[@]} linked and ${#opened[@]} opened libraries"
