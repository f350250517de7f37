#!/usr/bin/env bash
# Configures and builds one build folder: build.sh FOLDER [cmake options...]
set -euo pipefail
cd "$(dirname "$0")/../.."
folder=${1:-build}
shift || true
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/velkar-ccache}
cmake -S . -B "$folder" -G Ninja "$@" >/dev/null
cmake --build "$folder"
