#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# As root it installs what is missing; otherwise it prints the command to run.
set -euo pipefail

packages=(
  build-essential cmake clang clang-format
  qt6-base-dev qt6-qpa-plugins qt6-svg-dev qt6-translations-l10n
  libsqlite3-dev libgtest-dev libbenchmark-dev libbz2-dev liblzma-dev
  libcli11-dev nlohmann-json3-dev libhowardhinnant-date-dev tzdata
  unicode-data opencc libopencc-dev
  fonts-noto-cjk xvfb xauth imagemagick libxcb1-dev pkgconf
  at-spi2-core dbus python3-pyatspi xdotool
  desktop-file-utils appstream poppler-utils
  python3-jieba
  locales
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q "${missing[@]}"
else
  echo "These Debian packages are missing. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
