#!/usr/bin/env bash
# Installs what is missing, builds the program and the database tool (the
# tests are the test command's work), prepares the run folder run/ with the
# demonstration database, the delivered settings, message texts and report
# logo and the folder "Reports" for the report files, and starts Zamolin
# Analyser there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" zam-analyser zam-dbtool

mkdir -p "$root/run"
cd "$root/run"
if [ ! -f zam.db ]; then
    # The journal a removed database left would be played back into the new one.
    [ -e zam.db ] || [ -L zam.db ] || rm -f zam.db-journal zam.db-wal zam.db-shm
    "$root/build/tools/zam-dbtool" generate --seed 1 --outputs 5000 zam.db
fi
for file in zam.ini zam_messages.ini zamlogo.bmp; do
    [ -f "$file" ] || cp "$root/resources/$file" "$file"
done
mkdir -p Reports
exec "$root/build/src/zam-analyser" "$@"
