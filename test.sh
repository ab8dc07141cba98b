#!/usr/bin/env bash
# Builds everything and runs every test against one private MariaDB for the whole run.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

install_packages
build

use_test_db
export QT_QPA_PLATFORM=offscreen

say "running the tests"
ctest --test-dir "$BUILD" --output-on-failure -j2 --timeout 600 "$@"
