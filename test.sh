#!/usr/bin/env bash
# Builds everything and runs every test against one private MariaDB for the whole run.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

install_packages
build

DB_DIR=$STATE/test-db
DB_PORT=${ACCESS_TEST_DB_PORT:-33069}
started=0
db_start "$DB_DIR" "$DB_PORT" || { [ $? -eq 10 ] && started=1 || exit 1; }
cleanup() { [ "$started" = 1 ] && db_stop "$DB_DIR"; true; }
trap cleanup EXIT

export ACCESS_TEST_DB_HOST=127.0.0.1 ACCESS_TEST_DB_PORT=$DB_PORT
export ACCESS_TEST_DB_USER=root ACCESS_TEST_DB_PASSWORD=$DB_PASSWORD
export QT_QPA_PLATFORM=offscreen

say "running the tests"
ctest --test-dir "$BUILD" --output-on-failure -j2 --timeout 600 "$@"
