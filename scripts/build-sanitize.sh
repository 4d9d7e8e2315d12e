#!/usr/bin/env bash
# Configures and builds the checking build into build-sanitize/ (or the folder
# named by ZAM_SANITIZE_BUILD_DIR): clang, AddressSanitizer with leak detection,
# UndefinedBehaviorSanitizer, and the fuzz targets. Extra arguments go to the
# configuration.
set -euo pipefail
cd "$(dirname "$0")/.."
ZAM_BUILD_DIR="${ZAM_SANITIZE_BUILD_DIR:-build-sanitize}" exec scripts/build.sh \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DZAM_SANITIZE=ON "$@"
