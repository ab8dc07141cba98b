#!/usr/bin/env bash
# Decision benchmark: builds, starts the private MariaDB of test.sh (same folder and port),
# runs the benchmark for H = 10,000 and H = 1,000,000 stored passages (add --huge for
# 10,000,000 as well) and stops the server again if it started it. Each run gets a server
# cache that holds the passages (1 GB, 3 GB for 10,000,000), restored afterwards. Other
# arguments go to every run (e.g. --reads 5000).
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"

bench_histories "$@"

install_packages
build

use_test_db

for h in "${histories[@]}"; do
  pool=1024
  [ "$h" -gt 1000000 ] && pool=3072
  say "deciding with H=$h"
  "$BUILD/bin/bench_decision" --port "$TEST_DB_PORT" --password "$DB_PASSWORD" --history "$h" \
    --buffer-pool-mb "$pool" ${args[@]+"${args[@]}"}
done
