#!/usr/bin/env bash
# ZK supervision benchmark: builds, starts the private MariaDB of test.sh (same folder and
# port) and runs bench_zk; arguments go to it (e.g. --seconds 60).
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"

install_packages
build

use_test_db
"$BUILD/bin/bench_zk" "$@"
