#!/usr/bin/env bash
# Starts or stops a throw-away PostgreSQL cluster for the server tests.
#   pg_cluster.sh start DIR   initdb in a fresh temporary folder, start it on a free port
#                             with its socket there, and write DIR/url (a postgresql:// address)
#   pg_cluster.sh stop DIR    stop that cluster and remove its folder and DIR
# initdb refuses to run as root, so as root the cluster runs as the user postgres.
set -euo pipefail
action=${1:?start or stop}
dir=${2:?directory}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bin/initdb" ] || { echo "pg_cluster.sh: PostgreSQL server binaries not found" >&2; exit 1; }

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

stop_cluster() {
  [ -f "$dir/data_dir" ] || return 0
  local data
  data=$(cat "$dir/data_dir")
  as_owner "$bin/pg_ctl" -D "$data/data" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$data"
}

case "$action" in
  start)
    stop_cluster
    rm -rf "$dir"
    mkdir -p "$dir"
    data=$(as_owner mktemp -d /tmp/rw-pg.XXXXXX)
    echo "$data" > "$dir/data_dir"
    as_owner "$bin/initdb" -D "$data/data" -U test -A trust -E UTF8 --locale=C --no-sync >"$data/initdb.log" 2>&1 \
      || { cat "$data/initdb.log" >&2; exit 1; }
    for attempt in $(seq 1 20); do
      port=$(( 20000 + (RANDOM % 20000) ))
      if as_owner "$bin/pg_ctl" -D "$data/data" -l "$data/log" -w \
           -o "-p $port -k $data -c listen_addresses='' -c fsync=off -c max_connections=200" start >/dev/null 2>&1; then
        echo "postgresql://test@/postgres?host=$data&port=$port" > "$dir/url"
        exit 0
      fi
    done
    cat "$data/log" >&2
    exit 1
    ;;
  stop)
    stop_cluster
    rm -rf "$dir"
    ;;
  *)
    echo "pg_cluster.sh: start or stop" >&2
    exit 2
    ;;
esac
