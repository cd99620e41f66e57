#!/usr/bin/env bash
# Runs every trial on an installed program folder: [--short] PROGRAM_FOLDER. Each prints
# its line of figures; the status is that of the worst.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
status=0
for trial in list_saves update_drops list_names link_flood stalled_site; do
  "$here/$trial.sh" "$@" || status=1
done
exit "$status"
