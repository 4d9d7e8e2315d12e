#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: first in the build as
# it is delivered, then in the checking build with the sanitizers, which also
# runs each fuzz target for a short while over its corpus. Each run has a
# PostgreSQL server of its own for the cases that run on a server database.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

run_tests() { # build folder
    (cd "$1" && "$root/scripts/with-postgres.sh" \
        ctest --output-on-failure --no-label-summary --parallel "$(nproc)")
}

scripts/install-deps.sh --checks

# The delivered build.
scripts/build.sh
run_tests "${ZAM_BUILD_DIR:-build}"

# The checking build: a sanitizer report or a fuzz finding fails its test.
scripts/build-sanitize.sh
source scripts/sanitizer-options.sh
run_tests "${ZAM_SANITIZE_BUILD_DIR:-build-sanitize}"
