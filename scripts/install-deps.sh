#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when
# missing: Liberation Sans serves the reports' "Arial"; the tests read PDF
# files back with pdftotext (poppler-utils) and look at database files with
# SQLite's own shell (sqlite3), as administrators do; PostgreSQL's client
# library (libpq-dev) lets the program give up a server that stopped
# answering; a test mirrors a folder through FUSE (fuse3, libfuse3-dev) to
# have one on a file system without hard links. With --checks also the
# packages of the checking build: clang with its sanitizer and fuzzer
# runtimes, and llvm-symbolizer for readable reports.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl-dev
    libsodium-dev libsqlite3-dev
    fonts-liberation2
    poppler-utils sqlite3
    libqt6sql6-psql libpq-dev postgresql
    fuse3 libfuse3-dev
)
[ "${1:-}" = "--checks" ] && packages+=(clang libclang-rt-dev llvm)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
