#!/usr/bin/env bash
# Configures and builds the whole tree with Ninja into ./build (or $MIVO_BUILD_DIR).
# Release by default: debug info triples the tree's size; MIVO_BUILD_TYPE=RelWithDebInfo to debug.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${MIVO_BUILD_DIR:-build}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${MIVO_BUILD_TYPE:-Release}" ${MIVO_CMAKE_ARGS:-}
fi
cmake --build "$BUILD_DIR" -j "${MIVO_JOBS:-$(nproc)}" "$@"
