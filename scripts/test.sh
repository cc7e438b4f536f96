#!/usr/bin/env bash
# Installs, builds and runs every test. A throw-away PostgreSQL cluster is started for the
# run (in a temporary folder, so parallel runs do not collide); tests reach it through the PG* variables and fail when it cannot be reached.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# A fresh build treats a compiler warning as an error, so a new one fails the run.
export MIVO_CMAKE_ARGS="${MIVO_CMAKE_ARGS:--DMIVO_WERROR=ON}"
bash scripts/build.sh
BUILD_DIR="${MIVO_BUILD_DIR:-build}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen
export MIVO_TEST_PG=1
pg_virtualenv -t -- ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" "$@"
