#!/usr/bin/env bash
# check-install.sh BUILD VERSION: installs BUILD into a fresh prefix and uses the installed
# programs from another folder, as a user would: the CLI finds its reference files in
# PREFIX/share/qinghe and draws a PDF without a display, the window starts and stays up, the desktop entry and AppStream entry
# validate, and uninstall leaves nothing behind.
set -euo pipefail
build=$1
version=$2
prefix=$(mktemp -d)
# The install manifest of the build is the user's own uninstall list: kept aside and put back.
manifest=$build/install_manifest.txt
saved=$(mktemp)
[ -f "$manifest" ] && cp "$manifest" "$saved" || rm -f "$saved"
restore() {
  rm -rf "$prefix"
  if [ -f "$saved" ]; then mv "$saved" "$manifest"; else rm -f "$manifest"; fi
}
trap restore EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
cd /
cli=$prefix/bin/qinghe-cli

# The installed CLI reads the installed files, not the build's.
"$cli" --version >"$prefix/version.txt"
grep -qx "qinghe-cli $version" "$prefix/version.txt" || fail "version: $(cat "$prefix/version.txt")"
grep -qx "reference files: $prefix/share/qinghe/" "$prefix/version.txt" ||
  fail "data folder: $(cat "$prefix/version.txt")"
for f in Redoviv.dll TalFile.dll dream.dll Tgcode.dll TalBirth.dll; do
  [ -f "$prefix/share/qinghe/$f" ] || fail "missing $f"
done
"$cli" chart --date 1984-06-01 --time 12:00 --sex 男 >"$prefix/chart.txt"
grep -q "甲子" "$prefix/chart.txt" || fail "chart report: $(head -5 "$prefix/chart.txt")"
"$cli" almanac 2024-02-10 | grep -q "嫁娶" || fail "almanac day of 2024-02-10"
# The installed CLI draws a PDF without a display.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$cli" chart --date 1984-06-01 --time 12:00 \
  --sex 男 --pdf "$prefix/chart-pdf.pdf" || fail "chart --pdf"
pdftotext -layout "$prefix/chart-pdf.pdf" "$prefix/pdftext.txt"
rm "$prefix/chart-pdf.pdf"
grep -Eq "八字 +甲子" "$prefix/pdftext.txt" || fail "the PDF's text has no 八字 甲子"

# QINGHE_DATA_DIR overrides the folder; an empty one is reported by name.
empty=$(mktemp -d)
QINGHE_DATA_DIR=$empty "$cli" --version | grep -qx "reference files: $empty/" ||
  fail "QINGHE_DATA_DIR is not used"
rmdir "$empty"

# The window starts from the installed files and stays up.
QT_QPA_PLATFORM=offscreen "$prefix/bin/qinghe" &
pid=$!
sleep 3
kill -0 "$pid" 2>/dev/null || fail "the window did not stay up"
kill "$pid"
wait "$pid" 2>/dev/null || true

app=io.github.qinghe.Qinghe
desktop-file-validate "$prefix/share/applications/$app.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" >/dev/null
grep -q "release version=\"$version\"" "$prefix/share/metainfo/$app.metainfo.xml" ||
  fail "the AppStream release is not $version"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$app.svg" ] || fail "no scalable icon"
for size in 48 64 128 256; do
  [ "$(identify -format %wx%h "$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png")" = \
    "${size}x${size}" ] || fail "icon $size"
done
grep -q "^\.TH QINGHE-CLI 1 .*\"qinghe $version\"" "$prefix/share/man/man1/qinghe-cli.1" ||
  fail "the manual page does not name version $version"

# Nothing was written into the install folders by running the programs.
find "$prefix" -newer "$prefix/chart.txt" -type f | grep -v "$prefix/[a-z]*\.txt$" &&
  fail "files written into the install folders"

# Uninstall removes every installed file and the program's own folders.
cmake --build "$build" --target uninstall >/dev/null
rm -f "$prefix"/*.txt
left=$(find "$prefix" -type f)
[ -z "$left" ] || fail "left after uninstall: $left"
[ ! -e "$prefix/share/qinghe" ] || fail "share/qinghe left after uninstall"
echo "installed, used from / and uninstalled: $prefix"
