#!/usr/bin/env bash
# Configures and builds the project into build/ (or the folder named by
# ZAM_BUILD_DIR); arguments name the targets to build, everything (the
# tests included) when there are none. ZAM_CMAKE_OPTIONS adds options to the
# configuration (the checking build's).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${ZAM_BUILD_DIR:-build}"
# A compiler cache, where there is one, makes precompiled headers needless.
compiler=(-DCMAKE_CXX_COMPILER_LAUNCHER= -DZAM_PRECOMPILE_HEADERS=ON)
command -v ccache >/dev/null && [ -z "${CCACHE_DISABLE:-}" ] \
    && compiler=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DZAM_PRECOMPILE_HEADERS=OFF)
read -ra options <<<"${ZAM_CMAKE_OPTIONS:-}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${compiler[@]}" "${options[@]}" >/dev/null
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build "$build" "${targets[@]}"
