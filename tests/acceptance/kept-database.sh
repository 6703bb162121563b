#!/usr/bin/env bash
# kept-database.sh CLI: qinghe-cli kept on a database of its own. Two processes keeping 200
# names each at once keep all 400; a poetry name's line is its 出处 in score --kept --csv, and a
# saved baby's list is its own; a garbage file is set aside and said, a newer database left
# alone, a device or FIFO at the database's place refused within 5 s; nothing is emptied.
set -uo pipefail
cli=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_DATA_HOME=$home XDG_CONFIG_HOME=$home
db=$home/qinghe/user.db
failed=0
fail() { echo "FAIL: $*" >&2; failed=$((failed + 1)); }

# Two writers at once.
digits=(零 一 二 三 四 五 六 七 八 九)
writer() {
  for n in $(seq 100 299); do
    "$cli" kept add "$1${digits[n / 100]}${digits[n / 10 % 10]}${digits[n % 10]}" || return 1
  done
}
writer 张 & a=$!
writer 李 & b=$!
wait $a || fail "the first writer failed"
wait $b || fail "the second writer failed"
kept=$("$cli" kept list | wc -l)
[ "$kept" -eq 400 ] || fail "two writers kept $kept names, not 400"

# A poetry name keeps its line: the comparison's 出处 in the CSV; each baby has a list of its own.
home2=$home/p
mkdir -p "$home2"
XDG_DATA_HOME=$home2 "$cli" kept add 林静姝 --page poetry --source 静女其姝，俟我于城隅 ||
  fail "poetry name not kept"
csv=$(XDG_DATA_HOME=$home2 "$cli" score --kept --date 2025-03-08 --time 09:05 --sex 女 --csv)
grep -q '^林静姝,.*静女其姝，俟我于城隅' <<<"$csv" || fail "no 出处 in the CSV: $csv"
XDG_DATA_HOME=$home2 "$cli" baby save 大宝 --date 2025-03-08 --time 09:05 --sex 女 ||
  fail "baby not saved"
XDG_DATA_HOME=$home2 "$cli" kept add 林书仪 --baby 大宝 || fail "name not kept for 大宝"
[ "$(XDG_DATA_HOME=$home2 "$cli" kept list --baby 大宝 | cut -f2)" = 林书仪 ] ||
  fail "大宝's list: $(XDG_DATA_HOME=$home2 "$cli" kept list --baby 大宝)"
[ "$(XDG_DATA_HOME=$home2 "$cli" kept list | cut -f2)" = 林静姝 ] || fail "the current list changed"

# Garbage at the database's place: set aside with its new name said, a new database made.
mkdir -p "$home/g/qinghe"
printf 'the user own notes' >"$home/g/qinghe/user.db"
out=$(XDG_DATA_HOME=$home/g "$cli" kept list 2>&1); rc=$?
[ $rc -eq 0 ] || fail "garbage: exit $rc: $out"
grep -q '不是本程序的.*已改名为 .*user.db.damaged-' <<<"$out" || fail "garbage: $out"
[ "$(cat "$home"/g/qinghe/user.db.damaged-*)" = 'the user own notes' ] || fail "garbage emptied"

# A newer program's database: left as it is, the command refused.
cp "$db" "$home/newer.db"
sqlite3_version() { python3 -c "import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute('PRAGMA user_version = 7'); c.commit()" "$1"; }
sqlite3_version "$db"
before=$(md5sum <"$db")
out=$(timeout 5 "$cli" kept add 王五 2>&1); rc=$?
[ $rc -eq 1 ] && grep -q '较新版本' <<<"$out" || fail "newer: exit $rc: $out"
[ "$(md5sum <"$db")" = "$before" ] || fail "newer database changed"

# A device or a FIFO at its place: refused at once, the node left.
for node in /dev/zero fifo; do
  rm -rf "$home/d"; mkdir -p "$home/d/qinghe"
  if [ "$node" = fifo ]; then mkfifo "$home/d/qinghe/user.db"; else ln -s "$node" "$home/d/qinghe/user.db"; fi
  out=$(XDG_DATA_HOME=$home/d timeout 5 "$cli" kept list 2>&1); rc=$?
  [ $rc -eq 1 ] && grep -q '不是普通文件' <<<"$out" || fail "$node: exit $rc: $out"
done
[ -c /dev/zero ] || fail "/dev/zero replaced"

echo "$failed failed"
[ "$failed" -eq 0 ]
