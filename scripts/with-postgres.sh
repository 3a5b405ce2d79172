#!/bin/bash
# Runs a command with a throwaway PostgreSQL server on loopback:
#   scripts/with-postgres.sh CMD...
# The server listens on a free port of 127.0.0.1 (fsync off, trust authentication), NEMOSA_TEST_PG holds
# its connection text for the tests, and the server is stopped and removed afterwards, also when the
# command fails. The exit status is the command's.
set -u
if [ $# -eq 0 ]; then
  echo "usage: $0 CMD..." >&2
  exit 2
fi

PGBIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$PGBIN" ] || [ ! -x "$PGBIN/initdb" ]; then
  echo "with-postgres: no PostgreSQL server installed; the PostgreSQL tests are skipped (they fail with NEMOSA_REQUIRE_PG=1)" >&2
  exec "$@"
fi

if [ "$(id -u)" -eq 0 ]; then
  AS_PG=(runuser -u postgres --)
else
  AS_PG=()
fi

PGROOT=$(mktemp -d /tmp/nemosa-pg.XXXXXX)
chmod 755 "$PGROOT"
[ "$(id -u)" -eq 0 ] && chown postgres:postgres "$PGROOT"

cleanup() {
  if [ -f "$PGROOT/data/postmaster.pid" ]; then
    "${AS_PG[@]}" "$PGBIN/pg_ctl" -D "$PGROOT/data" -m immediate -w -t 30 stop >/dev/null 2>&1
  fi
  rm -rf "$PGROOT"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
PGPORT=""
start=$((20000 + RANDOM % 20000))
for p in $(seq "$start" $((start + 200))); do
  if ! port_in_use "$p"; then PGPORT=$p; break; fi
done
if [ -z "$PGPORT" ]; then
  echo "with-postgres: no free port found" >&2
  exit 1
fi

if ! "${AS_PG[@]}" "$PGBIN/initdb" -D "$PGROOT/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$PGROOT/initdb.log" 2>&1; then
  cat "$PGROOT/initdb.log" >&2
  exit 1
fi
if ! "${AS_PG[@]}" "$PGBIN/pg_ctl" -D "$PGROOT/data" -l "$PGROOT/server.log" -w -t 30 \
     -o "-p $PGPORT -k $PGROOT -c listen_addresses=127.0.0.1 -c fsync=off -c full_page_writes=off" start >/dev/null; then
  cat "$PGROOT/server.log" >&2
  exit 1
fi

export NEMOSA_TEST_PG="Provider=PostgreSQL;Data Source=127.0.0.1;Port=$PGPORT;Initial Catalog=postgres;User ID=postgres;Password="
"$@"
exit $?
