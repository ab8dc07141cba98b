#!/usr/bin/env bash
# Report benchmark: builds the decision benchmark's site with 1,000,000 stored passages
# (bench_decision --keep), then times a month's kind 0 report, a year's kind 3 report and
# the export of 100,000 rows to .xls and .xlsx, with the station's peak memory. Uses the
# private MariaDB of test.sh (ACCESS_TEST_DB_PORT) and drops the site afterwards.
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"

install_packages
build
use_test_db

db=access_reports_bench
say "building the site with 1,000,000 passages"
"$BUILD/bin/bench_decision" --port "$TEST_DB_PORT" --password "$DB_PASSWORD" \
  --history 1000000 --reads 100 --database "$db" --keep >/dev/null
say "timing the reports"
"$BUILD/bin/bench_reports" --port "$TEST_DB_PORT" --password "$DB_PASSWORD" --database "$db" \
  --buffer-pool-mb 1024 "$@"
