#!/usr/bin/env bash
# Builds the station and starts it. When the configured MySQL server does not answer,
# a private MariaDB is started under state/; the database gets the schema and a demo
# site the first time. Arguments go to the program (e.g. ./run.sh --headless).
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

install_packages
build

CONFIG=$BUILD/access.ini
if [ ! -f "$CONFIG" ]; then
  say "writing $CONFIG for the demo site"
  cat >"$CONFIG" <<INI
[login]
server=127.0.0.1
port=3306
user=root
password=qzv
database=access

[ayarlar]
cihazmodel=0
comport=1

[kullanicilar]
kullaniciadi=root
parolahatirla=1
parola=qzv
INI
fi

ini() { # section key default
  awk -F= -v s="[$1]" -v k="$2" '
    /^\[/ { ins = (tolower($0) == tolower(s)) ; next }
    ins && tolower($1) == tolower(k) { sub(/^[^=]*=/, ""); print; found=1; exit }
    END { if (!found) exit 1 }' "$CONFIG" || echo "$3"
}
server=$(ini login server 127.0.0.1)
port=$(ini login port 3306)
user=$(ini login user root)
password=$(ini login password qzv)
database=$(ini login database access)

client() { mariadb --no-defaults -h "$server" -P "$port" -u"$user" -p"$password" "$@"; }

if ! client -e "select 1" >/dev/null 2>&1; then
  case "$server" in
    127.0.0.1|localhost|::1) ;;
    *) say "the server $server:$port in $CONFIG does not answer"; exit 1 ;;
  esac
  db_start "$STATE/db" "$port" || [ $? -eq 10 ] || exit 1
  client -e "select 1" >/dev/null
fi

if [ -z "$(client -N -e "show tables from \`$database\`" 2>/dev/null)" ]; then
  say "creating database $database with the demo site"
  client -e "CREATE DATABASE IF NOT EXISTS \`$database\` CHARACTER SET utf8mb4"
  client "$database" <"$ROOT/db/schema.sql"
  client "$database" <"$ROOT/db/demo.sql"
fi

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]] \
   && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  say "no display: starting the station under Xvfb (use ./run.sh --headless for the device service)"
  exec xvfb-run -a "$BUILD/access" --config "$CONFIG" "$@"
fi
exec "$BUILD/access" --config "$CONFIG" "$@"
