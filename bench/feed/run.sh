#!/usr/bin/env bash
# Builds and runs the feed benchmark against a private MariaDB (the test server's
# folder and port: ACCESS_TEST_DB_PORT, default 33069).
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"

install_packages
build

DB_DIR=$STATE/test-db
DB_PORT=${ACCESS_TEST_DB_PORT:-33069}
started=0
db_start "$DB_DIR" "$DB_PORT" || { [ $? -eq 10 ] && started=1 || exit 1; }
cleanup() { [ "$started" = 1 ] && db_stop "$DB_DIR"; true; }
trap cleanup EXIT

ACCESS_TEST_DB_HOST=127.0.0.1 ACCESS_TEST_DB_PORT=$DB_PORT ACCESS_TEST_DB_USER=root \
  ACCESS_TEST_DB_PASSWORD=$DB_PASSWORD "$BUILD/bin/bench_feed"
