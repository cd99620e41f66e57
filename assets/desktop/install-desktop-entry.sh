#!/bin/sh
# Puts Corvina into the current user's application list and "Open with": copies the desktop
# entry, the icons and the MIME package of this program folder into the user's data folder
# ($XDG_DATA_HOME, else ~/.local/share) and refreshes the desktop's caches where the tools
# for that are installed. Run it from anywhere: ./install-desktop-entry.sh
set -eu
folder=$(cd "$(dirname "$0")" && pwd)
data=${XDG_DATA_HOME:-$HOME/.local/share}
share="$folder/share"

[ -f "$share/applications/velloro.desktop" ] || {
  echo "install-desktop-entry.sh: no desktop entry under $share (run it from an installed program folder)" >&2
  exit 1
}
mkdir -p "$data/applications" "$data/mime/packages"
cp "$share/applications/velloro.desktop" "$data/applications/"
cp "$share/mime/packages/velloro.xml" "$data/mime/packages/"
for icon in "$share"/icons/hicolor/*/apps/velloro.*; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  mkdir -p "$data/icons/hicolor/$size/apps"
  cp "$icon" "$data/icons/hicolor/$size/apps/"
done

if command -v update-mime-database >/dev/null 2>&1; then
  update-mime-database "$data/mime" >/dev/null 2>&1 || true
fi
if command -v update-desktop-database >/dev/null 2>&1; then
  update-desktop-database "$data/applications" >/dev/null 2>&1 || true
fi
if command -v gtk-update-icon-cache >/dev/null 2>&1 && [ -f "$data/icons/hicolor/index.theme" ]; then
  gtk-update-icon-cache -q -t "$data/icons/hicolor" >/dev/null 2>&1 || true
fi
echo "Corvina is installed for $(id -un): $data/applications/velloro.desktop"
