#!/usr/bin/env bash
# Configures and builds the checking build into build-sanitize/ (or the folder
# named by ZAM_SANITIZE_BUILD_DIR): clang without optimisation,
# AddressSanitizer with leak detection, UndefinedBehaviorSanitizer, and the
# fuzz targets. Arguments name the targets to build, as for build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
ZAM_BUILD_DIR="${ZAM_SANITIZE_BUILD_DIR:-build-sanitize}" \
ZAM_CMAKE_OPTIONS="-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DZAM_SANITIZE=ON" \
    exec scripts/build.sh "$@"
