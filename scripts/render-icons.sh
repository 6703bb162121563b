#!/usr/bin/env bash
# Renders the application icon dist/icons/io.github.qinghe.Qinghe.svg to the PNG sizes of the
# hicolor theme under dist/icons/SIZExSIZE/. Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail

cd "$(dirname "$0")/.."
icon=io.github.qinghe.Qinghe
source="dist/icons/$icon.svg"

if ! command -v rsvg-convert >/dev/null; then
    echo "render-icons.sh: rsvg-convert not found; install librsvg2-bin" >&2
    exit 1
fi

for size in 48 64 128 256; do
    mkdir -p "dist/icons/${size}x${size}"
    rsvg-convert --width "$size" --height "$size" --format png \
        --output "dist/icons/${size}x${size}/$icon.png" "$source"
    echo "dist/icons/${size}x${size}/$icon.png"
done
