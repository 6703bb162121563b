#!/usr/bin/env bash
# bounded-inputs.sh CLI [unlimited]: every file qinghe-cli reads, given as a FIFO, a device, or
# a file of 1 GB (sparse), is refused within 5 s under a 1 GB memory limit, with its reason, and
# a PDF is never written into a FIFO; the cross join of a reference table streams within 400 MB
# of address space and stops at its limit.
# A sanitized build, which reserves terabytes of address space for its shadow, runs without the
# limits (unlimited).
set -uo pipefail
cli=$(realpath "$1")
limit() { if [ "${2:-}" = unlimited ]; then echo unlimited; else echo "$1"; fi; }
big_limit=$(limit 1048576 "${2:-}")
join_limit=$(limit 409600 "${2:-}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkfifo fifo
truncate -s 1G big
mkdir -p data/qinghe config/qinghe
failed=0
runs=0
# check PATTERN ARGS...: exit 1 within 5 s, stdout and stderr together matching PATTERN.
check() {
  local pattern=$1
  shift
  local out rc
  out=$( (ulimit -v "$big_limit"; XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config \
    timeout 5 "$cli" "$@") 2>&1)
  rc=$?
  runs=$((runs + 1))
  if [ "$rc" -ne 1 ] || ! grep -qE -- "$pattern" <<<"$out"; then
    printf 'FAIL: qinghe-cli %s\n  exit %s\n  output: %s\n' "$*" "$rc" "$(head -c 300 <<<"$out")" >&2
    failed=$((failed + 1))
  fi
}
birth=(--date 2024-01-01 --time 08:00 --sex 男)
for f in "$work/fifo" /dev/zero /dev/urandom; do
  check '不是普通文件' generate 李 --mode poetry --poem-file "$f"
  check '不是普通文件' score "$f" "${birth[@]}"
  check '不是普通文件' query "$f" 'select * from sqlite_master'
done
check '超过 16 MB 的上限' generate 李 --mode poetry --poem-file big
check '超过 1 MB 的上限' score big "${birth[@]}"
check 'file is not a database' query "$PWD/big" 'select * from sqlite_master'
# The store of earlier versions, read once into a new database: a FIFO and 1 GB are refused,
# said, and left where they are.
for f in fifo big; do
  rm -f data/qinghe/user.db* config/qinghe/kept.json
  ln -s "$work/$f" config/qinghe/kept.json
  check '已选名字存档' score --kept "${birth[@]}"
  [ -e "$work/$f" ] || { echo "FAIL: the old store $f is gone" >&2; failed=$((failed + 1)); }
done
# Nor is anything written into a FIFO: a PDF to one is refused and the FIFO stays one.
check '不是普通文件|不能写PDF文件' chart --date 1990-07-15 --time 12:00 --sex 男 --pdf "$work/fifo"
[ -p "$work/fifo" ] || { echo "FAIL: the FIFO was replaced" >&2; failed=$((failed + 1)); }
# The cross join: rows as SQLite steps them, never all of them held.
out=$( (ulimit -v "$join_limit"; timeout 60 "$cli" query Tgcode.dll \
  'select 1 from JQ a, JQ b, JQ c, JQ d' 2>&1 >/dev/null))
rc=$?
runs=$((runs + 1))
if [ "$rc" -ne 1 ] || ! grep -q '查询结果超过 1000000 行' <<<"$out"; then
  echo "FAIL: the cross join: exit $rc: $out" >&2
  failed=$((failed + 1))
fi
echo "$runs runs, $failed failed"
[ "$failed" -eq 0 ]
