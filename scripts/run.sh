#!/usr/bin/env bash
# Installs, builds and starts the program. Without arguments it opens the demo tenant,
# which is created on first start in the per-user data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
BUILD_DIR="${MIVO_BUILD_DIR:-build}"
exec "$BUILD_DIR/app/mivo" "$@"
