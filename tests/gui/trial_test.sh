#!/usr/bin/env bash
# Runs the short version of one trial (trials/TRIAL.sh --short) on a program folder
# installed from the build: BUILD_DIR SOURCE_DIR TRIAL.
set -euo pipefail
build="$1" source="$2" trial="$3"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
"$source/trials/$trial.sh" --short "$prefix"
