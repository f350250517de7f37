#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for the given number of seconds.
# The targets run side by side (FUZZ_JOBS at once; see below for the default): each still
# fuzzes for the whole time on a processor of its own, and the stage takes the time of
# the longest round instead of the sum.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-20}
if ! ls fuzz/*.cpp >/dev/null 2>&1; then
  echo "no fuzz targets"
  exit 0
fi
CC=clang CXX=clang++ XAL_BUILD_TARGET=fuzzers bash tools/dev/build.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DXAL_FUZZ=ON \
  -DXAL_BUILD_DATA=OFF -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
# Findings (crash-, slow-unit- files) go to build-fuzz/findings, never into the checkout.
mkdir -p build-fuzz/findings
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
# One a processor, and no more than the memory holds at every target's limit (2 GiB).
memory_gib=$(awk '/^MemAvailable:/ { print int($2 / 1048576) }' /proc/meminfo)
parallel=$(( memory_gib / 2 < $(nproc) ? memory_gib / 2 : $(nproc) ))
[ "$parallel" -ge 1 ] || parallel=1
parallel=${FUZZ_JOBS:-$parallel}

fuzz_one() {
  local target=$1 name work
  name=$(basename "$target")
  work=$(mktemp -d)
  local corpus=fuzz/corpus/${name#fuzz_}
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  local status=0
  "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 \
    -artifact_prefix=build-fuzz/findings/"$name"- "$work" > "$results/$name.log" 2>&1 || status=$?
  echo "$status" > "$results/$name.status"
  rm -rf "$work"
}

for target in build-fuzz/bin/fuzz_*; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  fuzz_one "$target" &
done
wait

# Reported in name order, as when they ran one after another; any finding fails the stage.
failed=0
for target in build-fuzz/bin/fuzz_*; do
  name=$(basename "$target")
  echo "-- $name for ${seconds}s"
  tail -n 3 "$results/$name.log"
  if [ "$(cat "$results/$name.status")" != 0 ]; then
    echo "$name failed (findings in build-fuzz/findings)"
    failed=1
  fi
done
exit "$failed"
