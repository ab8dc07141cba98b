#!/usr/bin/env bash
# Start-up benchmark: builds, starts the private MariaDB of test.sh (same folder and port,
# ACCESS_TEST_DB_PORT), and times the headless station's login with 10,000 and 1,000,000
# stored passages (add --huge for 10,000,000 as well). Other arguments go to every run
# (e.g. --runs 9).
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"

bench_histories "$@"

install_packages
build

use_test_db

for h in "${histories[@]}"; do
  say "starting with H=$h"
  "$BUILD/bin/bench_startup" --history "$h" ${args[@]+"${args[@]}"}
done
