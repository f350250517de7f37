#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: unit, integration and
# end-to-end tests; a short soak of the game; a plain Release build (built, not run); the
# unit and integration tests again under AddressSanitizer and UndefinedBehaviorSanitizer;
# every fuzz target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/dev/install-deps.sh

export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_RUNTIME_DIR=$scratch/runtime XDG_DATA_HOME=$scratch/data
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
jobs=$(nproc)

echo "== layers"
python3 tools/dev/layers.py

echo "== build and test"
bash tools/dev/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== soak (runs beside the next two stages)"
# Levels 1-5 in a loop through the map for SOAK_MINUTES; it fails when a level is lost or
# what the map holds changes between visits. Its lines are printed when it is done.
# Its own runtime and data folders, so that no test meets its profile or lock.
mkdir -p "$scratch/soak-runtime" "$scratch/soak-data"
chmod 700 "$scratch/soak-runtime"
(cd build && XDG_RUNTIME_DIR=$scratch/soak-runtime XDG_DATA_HOME=$scratch/soak-data \
  exec bin/xal-autoplay --run-dir run --play-levels 1-5 --soak "${SOAK_MINUTES:-2}") > "$scratch/soak.txt" 2>&1 &
soak=$!
trap 'kill "$soak" 2>/dev/null || true; rm -rf "$scratch"' EXIT

echo "== release build"
# What a user or packager builds: the game and its tools, optimised, warnings reported but
# not errors. Built and installed only (the tests above already ran), so that a warning or
# error that only optimisation brings out is seen here first.
XAL_BUILD_TARGET="velkar_game xal-autoplay xalpack game_icons" \
  bash tools/dev/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DXAL_WERROR=OFF -DXAL_BUILD_DATA=OFF
# Its install rules work too (the installed game itself is tested above, Install.*).
cmake --install build-release --prefix "$scratch/release-prefix" > /dev/null

echo "== sanitizers"
# Only the programs of the labels run under the sanitizers.
XAL_BUILD_TARGET="xal_unit_tests xal_integration_tests" \
  bash tools/dev/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DXAL_SANITIZE=ON -DXAL_BUILD_DATA=OFF
export UBSAN_OPTIONS=print_stacktrace=1
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j "$jobs" -L 'unit|integration' -E '^Gl'
# Tests named Gl* draw through the system's OpenGL driver (Mesa), which leaks at exit from
# code it has already unloaded; they run with every check but the leak report.
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -j "$jobs" -L 'unit|integration' -R '^Gl'

echo "== soak result"
soak_status=0
wait "$soak" || soak_status=$?
grep '^{"soak' "$scratch/soak.txt" || tail -n 20 "$scratch/soak.txt"
[ "$soak_status" -eq 0 ] || { echo "soak failed ($soak_status)"; exit 1; }

echo "== fuzz"
bash tools/dev/fuzz.sh "${FUZZ_SECONDS:-20}"
