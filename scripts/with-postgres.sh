#!/usr/bin/env bash
# Runs a command beside a PostgreSQL server of its own, for the tests:
#
#     scripts/with-postgres.sh COMMAND [ARGUMENT...]
#
# A new cluster in a temporary folder, listening only on the loopback on a free
# port, run by the user postgres when this runs as root, with a password login
# for a user of its own. The command finds it in ZAM_TEST_PG_HOST,
# ZAM_TEST_PG_PORT, ZAM_TEST_PG_USER and ZAM_TEST_PG_PASSWORD (and psql in the
# usual PG* variables). The server is stopped and its folder removed when the
# command ends, however it ends; the command's exit code is this script's.
set -euo pipefail

bindir="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
if [ ! -x "$bindir/initdb" ]; then
    echo "with-postgres: PostgreSQL's server programs are missing (Debian package postgresql)" >&2
    exit 1
fi

as_server=()
if [ "$(id -u)" -eq 0 ]; then
    as_server=(runuser -u postgres --) # the server refuses to run as root
fi

folder="$(mktemp -d -t zam-postgres.XXXXXX)"
chmod 700 "$folder"
[ ${#as_server[@]} -eq 0 ] || chown postgres: "$folder"
data="$folder/data"
stop() {
    "${as_server[@]}" "$bindir/pg_ctl" -D "$data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$folder"
}
trap stop EXIT
trap 'exit 130' INT TERM

user=zam_test
password="$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')"
(umask 077 && printf '%s\n' "$password" >"$folder/password")
[ ${#as_server[@]} -eq 0 ] || chown postgres: "$folder/password"
"${as_server[@]}" "$bindir/initdb" -D "$data" -U "$user" --pwfile="$folder/password" \
    --auth=scram-sha-256 -E UTF8 --locale=C >"$folder/initdb.log" 2>&1 ||
    { cat "$folder/initdb.log" >&2; exit 1; }
rm -f "$folder/password"

# A test server keeps nothing worth a disk write.
cat >>"$data/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
unix_socket_directories = '$folder'
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 200
CONF

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
started=""
for attempt in 1 2 3 4 5 6 7 8; do
    port=$((20000 + RANDOM % 40000))
    port_in_use "$port" && continue
    if "${as_server[@]}" "$bindir/pg_ctl" -D "$data" -l "$folder/server.log" -o "-p $port" -w -t 30 start >/dev/null; then
        started=yes
        break
    fi
done
if [ -z "$started" ]; then
    echo "with-postgres: the server did not start:" >&2
    cat "$folder/server.log" >&2 || true
    exit 1
fi

export ZAM_TEST_PG_HOST=127.0.0.1 ZAM_TEST_PG_PORT="$port" ZAM_TEST_PG_USER="$user" ZAM_TEST_PG_PASSWORD="$password"
export PGHOST=127.0.0.1 PGPORT="$port" PGUSER="$user" PGPASSWORD="$password" PGDATABASE=postgres
echo "with-postgres: PostgreSQL $("$bindir/postgres" --version | awk '{print $3}') on 127.0.0.1:$port"
status=0
"$@" || status=$?
exit "$status"
