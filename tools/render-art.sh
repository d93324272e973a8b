#!/usr/bin/env bash
# Turns the art sources (assets/art/**/*.svg) into the pictures the game loads (assets/pictures/**/*.png, the
# same path and name). Run by hand after changing the art, and commit the PNG files with it: the build and the
# game never need an SVG tool. Needs rsvg-convert (Debian package librsvg2-bin); installs nothing itself.
# Each SVG is drawn at its own pixel size (128 pixels make a cell); a picture's pivot and pixels-per-unit are in
# its sidecar, pictures/<name>.sprite.json, written by hand.
# The game's icon, art/icon/Kindling.svg, is also drawn at each size of the desktop's icon theme into
# desktop/icons/hicolor/<size>/apps/kindling.png, which the install puts under share/icons.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
src="$root/assets/art"
out="$root/assets/pictures"

if ! command -v rsvg-convert >/dev/null; then
    echo "render-art: rsvg-convert is missing; install it with: sudo apt-get install -y librsvg2-bin" >&2
    exit 1
fi

count=0
while IFS= read -r -d '' svg; do
    rel="${svg#"$src"/}"
    png="$out/${rel%.svg}.png"
    mkdir -p "$(dirname "$png")"
    rsvg-convert --format=png --output="$png" "$svg"
    count=$((count + 1))
done < <(find "$src" -name '*.svg' -print0 | sort -z)
echo "render-art: $count pictures written under assets/pictures/"

icons="$root/desktop/icons/hicolor"
for size in 16 24 32 48 64 128 256 512; do
    mkdir -p "$icons/${size}x${size}/apps"
    rsvg-convert --format=png --width="$size" --height="$size" --output="$icons/${size}x${size}/apps/kindling.png" \
        "$src/icon/Kindling.svg"
done
echo "render-art: the icon written at 8 sizes under desktop/icons/hicolor/"
