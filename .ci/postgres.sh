#!/usr/bin/env bash
# Starts a throw-away PostgreSQL server on a Unix socket in a temporary
# folder, runs a command with ZORVIK_TEST_POSTGRES naming it, and stops the
# server however the command ends. initdb refuses root, so as root the server
# runs as nobody.
#   .ci/postgres.sh COMMAND [ARG]...
set -euo pipefail

bin=${ZORVIK_POSTGRES_BIN:-$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)}
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "postgres.sh: no PostgreSQL server binaries (Debian's postgresql package)" >&2
  exit 1
fi
folder=$(mktemp -d /tmp/zorvik-postgres.XXXXXX)
as_server() {
  if [ "$(id -u)" = 0 ]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}
stop() {
  as_server "$bin/pg_ctl" -D "$folder/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$folder"
}
trap stop EXIT
chmod 755 "$folder"
[ "$(id -u)" = 0 ] && chown nobody "$folder"
as_server "$bin/initdb" -D "$folder/data" -U zorvik --auth=trust -E UTF8 >"$folder/initdb.log" ||
  { cat "$folder/initdb.log" >&2; exit 1; }
as_server "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w \
  -o "-k $folder -c listen_addresses= -c max_connections=200 -c fsync=off" start >/dev/null ||
  { cat "$folder/server.log" >&2; exit 1; }
as_server "$bin/createdb" -h "$folder" -U zorvik zorvik_test

export ZORVIK_TEST_POSTGRES="postgresql:///zorvik_test?host=$folder&user=zorvik"
echo "postgres.sh: a server at $ZORVIK_TEST_POSTGRES"
"$@"
