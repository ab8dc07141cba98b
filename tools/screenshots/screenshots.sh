#!/usr/bin/env bash
# Renders every window of the station to PNG files in OUTDIR (default: build/screenshots),
# offscreen, against a scratch database with the demo site on a private MariaDB.
#   tools/screenshots/screenshots.sh [OUTDIR]
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"

OUT=${1:-$BUILD/screenshots}
PORT=${ACCESS_SCREENSHOT_DB_PORT:-33079}
DIR=$STATE/screenshot-db

install_packages
build

started=0
db_start "$DIR" "$PORT" || { [ $? -eq 10 ] && started=1 || exit 1; }
cleanup() { [ "$started" = 1 ] && db_stop "$DIR"; rm -rf "${WORK:-}"; true; }
trap cleanup EXIT

DB=access_screenshots
db_client "$DIR" -e "DROP DATABASE IF EXISTS $DB; CREATE DATABASE $DB CHARACTER SET utf8mb4"
db_client "$DIR" "$DB" <"$ROOT/db/schema.sql"
db_client "$DIR" "$DB" <"$ROOT/db/demo.sql"
# A little history for the first person, so the personnel window's detail tabs show rows.
db_client "$DIR" "$DB" <<'SQL'
INSERT INTO personel_giriscikis (personel_id, tarih, saat, giris_izin, cihaz, kapi, giris_cikis, mesaj,
  gecis_tip) SELECT 1, DATE_SUB(CURDATE(), INTERVAL 10 - seq DAY), SEC_TO_TIME(28800 + seq * 97),
  1 + (seq % 4 = 0), 1 + seq % 2, 1, 1 + seq % 2, IF(seq % 4 = 0, 14, 1), 2 FROM seq_1_to_9;
INSERT INTO ozel_izinler (personel_id, cihaz, tarih, basla_saat, bitis_saat, adet)
  VALUES (1, 1, CURDATE(), '18:00:00', '20:00:00', 2), (1, 2, CURDATE(), '18:00:00', '20:00:00', 0);
SQL

WORK=$(mktemp -d)
cat >"$WORK/access.ini" <<INI
[login]
server=127.0.0.1
port=$PORT
user=root
password=$DB_PASSWORD
database=$DB

[ayarlar]
cihazmodel=7

[kullanicilar]
kullaniciadi=root
parolahatirla=1
parola=qzv
INI

QT_QPA_PLATFORM=offscreen "$BUILD/bin/access-screenshots" --config "$WORK/access.ini" "$OUT"
say "screenshots in $OUT"
