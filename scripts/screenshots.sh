#!/usr/bin/env bash
# Screenshots of the main window's pages and the secondary windows under Xvfb, written to
# OUTDIR (default build/screenshots), one folder per desktop: 1366×768 light and dark (GTK's
# Adwaita:dark through Qt's gtk3 platform theme), 1920×1080 at QT_SCALE_FACTOR=2, and
# 1920×1080 with the font DPI raised to 144. Today is fixed, so that the birth boxes and the
# calendar and almanac windows show the same day on every run.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshots}
export QINGHE_TODAY=2024-02-10
cmake --build build --target qinghe-screenshots >/dev/null
shoot() {  # FOLDER SCREEN ENV...
  local folder=$1 screen=$2
  shift 2
  xvfb-run -a -s "-screen 0 ${screen}x24" env QT_QPA_PLATFORM=xcb "$@" \
    build/bin/qinghe-screenshots "$out/$folder"
}
shoot light-1366 1366x768 QT_QPA_PLATFORMTHEME=gtk3
shoot dark-1366 1366x768 QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
shoot scale2-1920 1920x1080 QT_SCALE_FACTOR=2
shoot dpi144-1920 1920x1080 QT_FONT_DPI=144
