#!/usr/bin/env bash
# Builds and runs the visitor passages benchmark against a private MariaDB (the test
# server's folder and port: ACCESS_TEST_DB_PORT, default 33069).
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"

install_packages
build

use_test_db
"$BUILD/bin/bench_visitorpassages"
