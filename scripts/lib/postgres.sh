# Sourced by scripts/test and scripts/bench: a private PostgreSQL 15 on a free loopback port.
#   start_postgres DATADIR   initialises DATADIR when it is new, starts the server, sets PG_PORT,
#                            PG_CONNINFO and PG_LOG (the server's log, kept with its default
#                            settings: failing statements are logged); stop_postgres stops it
#                            (callers trap it).

pgbin=/usr/lib/postgresql/15/bin
as_pg=()
[ "$(id -u)" -eq 0 ] && as_pg=(runuser -u postgres --)

free_port() {
  local candidate
  for candidate in $(shuf -i 20000-60000 -n 100); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then
      echo "$candidate"
      return 0
    fi
  done
  return 1
}

start_postgres() {
  PG_DATA=$1
  PG_SOCKETS=$(dirname "$PG_DATA")
  mkdir -p "$PG_SOCKETS"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$PG_SOCKETS"
  if [ ! -f "$PG_DATA/PG_VERSION" ]; then
    "${as_pg[@]}" "$pgbin/initdb" -D "$PG_DATA" -U postgres -A trust -E UTF8 --locale=C.UTF-8 \
      >"$PG_SOCKETS/initdb.log" 2>&1 || { cat "$PG_SOCKETS/initdb.log" >&2; echo "initdb failed" >&2; return 1; }
  fi
  PG_PORT=$(free_port) || { echo "no free loopback port for PostgreSQL" >&2; return 1; }
  if ! "${as_pg[@]}" "$pgbin/pg_ctl" -D "$PG_DATA" -l "$PG_SOCKETS/server.log" -w -t 60 \
      -o "-p $PG_PORT -k $PG_SOCKETS -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
      start >/dev/null; then
    cat "$PG_SOCKETS/server.log" >&2 || true
    echo "PostgreSQL did not start" >&2
    return 1
  fi
  PG_CONNINFO="host=127.0.0.1 port=$PG_PORT user=postgres dbname=postgres"
  PG_LOG="$PG_SOCKETS/server.log"
}

stop_postgres() {
  if [ -n "${PG_DATA:-}" ] && [ -f "$PG_DATA/postmaster.pid" ]; then
    "${as_pg[@]}" "$pgbin/pg_ctl" -D "$PG_DATA" -m fast -w stop >/dev/null 2>&1 || true
  fi
}
