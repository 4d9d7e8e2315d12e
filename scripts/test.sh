#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, beside a PostgreSQL
# server of their own for the cases that run on a server database.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "$root/build"
"$root/scripts/with-postgres.sh" ctest --output-on-failure --parallel "$(nproc)"
