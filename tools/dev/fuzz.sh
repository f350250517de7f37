#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for the given number of seconds.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-20}
if ! ls fuzz/*.cpp >/dev/null 2>&1; then
  echo "no fuzz targets"
  exit 0
fi
CC=clang CXX=clang++ XAL_BUILD_TARGET=fuzzers bash tools/dev/build.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DXAL_FUZZ=ON \
  -DXAL_BUILD_DATA=OFF -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
for target in build-fuzz/bin/fuzz_*; do
  name=$(basename "$target")
  corpus=fuzz/corpus/${name#fuzz_}
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "-- $name for ${seconds}s"
  # Findings (crash-, slow-unit- files) go to build-fuzz/findings, never into the checkout.
  mkdir -p build-fuzz/findings
  "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 \
    -artifact_prefix=build-fuzz/findings/"$name"- "$work" 2>&1 | tail -n 3
  rm -rf "$work"
done
