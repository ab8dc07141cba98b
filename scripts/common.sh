# Shared set-up of run.sh and test.sh: packages, build, a private MariaDB.
# Sourced, not run. Every function stops the script on failure (set -e in the callers).

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
STATE=${ACCESS_STATE_DIR:-$ROOT/state}
BUILD=${ACCESS_BUILD_DIR:-$ROOT/build}

PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev libqt6sql6-mysql qt6-serialport-dev
  mariadb-server mariadb-client libmariadb-dev libxlsxwriter-dev libfreexl-dev libminizip-dev socat xvfb xauth"

say() { printf '== %s\n' "$*" >&2; }

install_packages() {
  local missing=()
  for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  say "installing ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

build() {
  say "building in $BUILD"
  # ccache, where a developer has it, lets several work trees share their compilations.
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=${ACCESS_BUILD_TYPE:-RelWithDebInfo} \
    "${launcher[@]}" >/dev/null
  cmake --build "$BUILD" -j2
}

# A server of our own under $1 (data folder, socket, pid, log), on 127.0.0.1:$2,
# whose root password is qzv. Returns 0 when it was already running.
DB_PASSWORD=qzv

db_client() { # dir, then client arguments
  local dir=$1; shift
  mariadb --no-defaults --socket="$dir/mysqld.sock" -uroot -p"$DB_PASSWORD" "$@"
}

db_running() {
  local dir; dir=$(cd "$1" 2>/dev/null && pwd) || return 1
  [ -f "$dir/mariadbd.pid" ] || return 1
  local pid; pid=$(cat "$dir/mariadbd.pid" 2>/dev/null) || return 1
  [ -n "$pid" ] && [ -d "/proc/$pid" ] && ! grep -q '^State:.*Z' "/proc/$pid/status" 2>/dev/null \
    && mariadb-admin --no-defaults --socket="$dir/mysqld.sock" -uroot -p"$DB_PASSWORD" \
         --connect-timeout=1 ping >/dev/null 2>&1
}

db_start() {
  local dir=$1 port=$2
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd) # the server changes into its data folder: paths must be absolute
  if db_running "$dir"; then return 0; fi
  local user; user=$(id -un)
  if [ ! -d "$dir/data/mysql" ]; then
    say "creating a private MariaDB in $dir"
    mariadb-install-db --no-defaults --datadir="$dir/data" --user="$user" \
      --auth-root-authentication-method=normal --skip-test-db --skip-name-resolve >"$dir/install.log" 2>&1
  fi
  say "starting the private MariaDB on 127.0.0.1:$port"
  setsid mariadbd --no-defaults --datadir="$dir/data" --socket="$dir/mysqld.sock" --port="$port" \
    --bind-address=127.0.0.1 --user="$user" --pid-file="$dir/mariadbd.pid" --log-error="$dir/error.log" \
    --skip-name-resolve --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
    --innodb-flush-log-at-trx-commit=2 --max-connections=500 \
    </dev/null >/dev/null 2>&1 &
  local i
  for i in $(seq 1 300); do
    mariadb-admin --no-defaults --socket="$dir/mysqld.sock" --connect-timeout=1 ping >/dev/null 2>&1 && break
    sleep 0.1
  done
  if [ ! -f "$dir/passwords-set" ]; then
    local h sql=""
    for h in localhost 127.0.0.1 ::1; do
      sql+="CREATE USER IF NOT EXISTS 'root'@'$h'; ALTER USER 'root'@'$h' IDENTIFIED BY '$DB_PASSWORD';
            GRANT ALL ON *.* TO 'root'@'$h' WITH GRANT OPTION;"
    done
    mariadb --no-defaults --socket="$dir/mysqld.sock" -uroot -e "$sql FLUSH PRIVILEGES;" && touch "$dir/passwords-set"
  fi
  db_running "$dir" || { cat "$dir/error.log" >&2; say "MariaDB did not start"; return 1; }
  return 10 # started now
}

db_stop() {
  local dir; dir=$(cd "$1" 2>/dev/null && pwd) || return 0
  [ -f "$dir/mariadbd.pid" ] || return 0
  local pid; pid=$(cat "$dir/mariadbd.pid" 2>/dev/null)
  [ -n "$pid" ] || return 0
  kill -TERM "$pid" 2>/dev/null || return 0
  local i
  for i in $(seq 1 100); do
    if [ ! -d "/proc/$pid" ] || grep -q '^State:.*Z' "/proc/$pid/status" 2>/dev/null; then return 0; fi
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
}

# The private server of the tests and benchmarks (state/test-db, ACCESS_TEST_DB_PORT or
# 33069): started or reused for this script, stopped at its end when this script started
# it. Exports the ACCESS_TEST_DB_* settings the tests read.
use_test_db() {
  TEST_DB_DIR=$STATE/test-db
  TEST_DB_PORT=${ACCESS_TEST_DB_PORT:-33069}
  TEST_DB_STARTED=0
  db_start "$TEST_DB_DIR" "$TEST_DB_PORT" || { [ $? -eq 10 ] && TEST_DB_STARTED=1 || exit 1; }
  trap '[ "$TEST_DB_STARTED" = 1 ] && db_stop "$TEST_DB_DIR"; true' EXIT
  export ACCESS_TEST_DB_HOST=127.0.0.1 ACCESS_TEST_DB_PORT=$TEST_DB_PORT
  export ACCESS_TEST_DB_USER=root ACCESS_TEST_DB_PASSWORD=$DB_PASSWORD
}

# The stored-passage counts a benchmark runs over: 10,000 and 1,000,000, and 10,000,000
# as well with --huge. Sets `histories`, and `args` to the other arguments, which go to
# every run.
bench_histories() {
  histories=(10000 1000000)
  args=()
  local a
  for a in "$@"; do
    if [ "$a" = "--huge" ]; then histories+=(10000000); else args+=("$a"); fi
  done
}
