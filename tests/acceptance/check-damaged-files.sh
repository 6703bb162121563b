#!/usr/bin/env bash
# check-damaged-files.sh CLI BIN: copies the reference files of BIN into a scratch folder,
# damages one at a time (missing, empty, truncated, a table dropped) and checks that every
# command reading them refuses with exit 1 and names the file, instead of answering from what
# is left; the commands that read none still answer.
set -uo pipefail
cli=$1
bin=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
expect() {  # expect EXIT FILE-NAMED ARGS...
  local want=$1 named=$2
  shift 2
  out=$(QINGHE_DATA_DIR=$dir timeout 10 "$cli" "$@" 2>&1)
  got=$?
  if [ "$got" -ne "$want" ] || ! grep -q -- "$named" <<<"$out"; then
    echo "FAIL ($damage): qinghe-cli $* -> exit $got: $(head -c 300 <<<"$out")" >&2
    failed=$((failed + 1))
  fi
}
fresh() { rm -f "$dir"/*; cp "$bin"/*.dll "$dir"/; }
check() {  # check FILE: every reading command names FILE
  expect 1 "$1" strokes 张伟
  expect 1 "$1" chart --date 2024-02-04 --time 15:00 --sex 男
  expect 1 "$1" name 张 伟 --date 2024-02-04 --time 15:00 --sex 男
  expect 1 "$1" generate 张 --limit 3
  expect 1 "$1" almanac 2024-02-10
  expect 0 "^2024-02-10" lunar 2024-02-10
}
damage="missing Tgcode.dll"; fresh; rm "$dir/Tgcode.dll"; check Tgcode.dll
damage="empty Redoviv.dll"; fresh; : >"$dir/Redoviv.dll"; check Redoviv.dll
damage="truncated TalFile.dll"; fresh; head -c 8192 "$bin/TalFile.dll" >"$dir/TalFile.dll"; check TalFile.dll
damage="table sancai dropped"; fresh
python3 -c "import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute('drop table sancai'); c.commit()" \
  "$dir/TalFile.dll"
check TalFile.dll
damage="whole"; fresh; expect 0 "甲辰" chart --date 2024-02-04 --time 17:00 --sex 男
echo "$failed failed"
[ "$failed" -eq 0 ]
