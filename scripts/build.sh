#!/usr/bin/env bash
# Configures and builds the project into build/ (or the folder named by
# ZAM_BUILD_DIR); arguments name the targets to build, everything (the
# tests included) when there are none.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${ZAM_BUILD_DIR:-build}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build "$build" "${targets[@]}"
