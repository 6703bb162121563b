#!/usr/bin/env bash
# Builds the Debian package offline from the files of this checkout (committed or not, minus
# what git ignores) with dpkg-buildpackage -us -uc -b, in a copy under dist-deb/, then runs
# lintian on it. As root it first installs what the build needs through apt-get; otherwise it
# prints the command. The .deb lands in dist-deb/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/dist-deb

tools=(dpkg-dev debhelper lintian fakeroot)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The unmet build dependencies, without their version constraints.
if command -v dpkg-checkbuilddeps >/dev/null; then
  unmet=$(dpkg-checkbuilddeps 2>&1 | sed -n 's/.*Unmet build dependencies: //p' |
    sed -e 's/([^)]*)//g' -e 's/<[^>]*>//g')
  for p in $unmet; do missing+=("$p"); done
fi
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Install first: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >/dev/null
  # debhelper-compat is a virtual package of debhelper; check again now that tools are here.
  unmet=$(dpkg-checkbuilddeps 2>&1 | sed -n 's/.*Unmet build dependencies: //p' |
    sed -e 's/([^)]*)//g' -e 's/<[^>]*>//g')
  [ -z "$unmet" ] || DEBIAN_FRONTEND=noninteractive apt-get install -y -q $unmet >/dev/null
fi

version=$(dpkg-parsechangelog -S Version)
rm -rf "$out"
mkdir -p "$out/qinghe-$version"
git ls-files -z --cached --others --exclude-standard |
  xargs -0 cp --parents -t "$out/qinghe-$version"
start=$(date +%s)
(cd "$out/qinghe-$version" && dpkg-buildpackage -us -uc -b)
echo "dpkg-buildpackage took $(( $(date +%s) - start )) s"
rm -rf "$out/qinghe-$version"
ls -l "$out"/*.deb
lintian --info "$out"/qinghe_*.changes || true
