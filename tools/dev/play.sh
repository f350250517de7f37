#!/usr/bin/env bash
# Installs what is missing, builds the game and its data, and starts it from build/run.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/dev/install-deps.sh
bash tools/dev/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cd build/run
exec ../bin/velkar
