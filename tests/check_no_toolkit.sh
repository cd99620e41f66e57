#!/usr/bin/env bash
# Fails when one of the given binaries links a Qt library: the core must know no toolkit.
set -euo pipefail
status=0
for binary in "$@"; do
  if [ ! -x "$binary" ]; then
    echo "$binary is missing" >&2
    status=1
    continue
  fi
  if ldd "$binary" | grep -i 'libqt'; then
    echo "$binary links Qt" >&2
    status=1
  fi
done
exit $status
