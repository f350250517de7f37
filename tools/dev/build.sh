#!/usr/bin/env bash
# Configures and builds one build folder: build.sh FOLDER [cmake options...]
# Warnings are errors here (XAL_WERROR) unless the options say -DXAL_WERROR=OFF.
# XAL_BUILD_TARGET names the targets to build (blank-separated) instead of everything.
set -euo pipefail
cd "$(dirname "$0")/../.."
folder=${1:-build}
shift || true
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/velkar-ccache}
# Paths below the checkout are hashed relative to it, so clones and worktrees share hits.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
cmake -S . -B "$folder" -G Ninja -DXAL_WERROR=ON "$@" >/dev/null
# shellcheck disable=SC2086 # the target list splits on blanks
cmake --build "$folder" ${XAL_BUILD_TARGET:+--target $XAL_BUILD_TARGET}
