#!/usr/bin/env bash
# Builds everything and runs every test: format check, the core under ASan+UBSan, its fuzz
# targets for a short while, then the full build (core, Qt view, programs) with the GUI
# tests under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/check-format.sh

cmake --preset asan
cmake --build --preset asan
ctest --preset asan

# Every reader of outside input under libFuzzer for a short while.
fuzz/run 20

cmake --preset dev
cmake --build --preset dev
export QTWEBENGINE_DISABLE_SANDBOX=1
xvfb-run -a -s "-screen 0 1600x1000x24" ctest --preset dev
