#!/usr/bin/env bash
# saved-births.sh CLI: a birth saved with qinghe-cli baby save gives, through --baby, the same
# chart, name report, names and comparison as the same birth typed out; renamed and removed.
set -uo pipefail
cli=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_DATA_HOME=$home XDG_CONFIG_HOME=$home
failed=0
fail() { echo "FAIL: $*" >&2; failed=$((failed + 1)); }
birth=(--date 2025-03-08 --time 09:30 --sex 女 --place 浙江杭州市 --day-starts 23)
"$cli" baby save 大宝 "${birth[@]}" --surname 林 || fail "baby save"
"$cli" baby save 二宝 --date 2023-2-1 --time 23:10 --sex 男 --lunar --leap || fail "baby save lunar"
[ "$(printf '%s\n' "$("$cli" baby list)")" = $'大宝\n二宝' ] || fail "baby list: $("$cli" baby list)"
same() {  # same WHAT ARGS-WITH-BABY -- ARGS-TYPED
  local what=$1
  shift
  local with=() typed=()
  while [ "$1" != -- ]; do with+=("$1"); shift; done
  shift
  typed=("$@")
  diff <("$cli" "${with[@]}" 2>&1) <("$cli" "${typed[@]}" 2>&1) >/dev/null || fail "$what differs"
}
same chart chart --baby 大宝 -- chart "${birth[@]}" --surname 林
same "chart --json" chart --baby 二宝 --json -- chart --date 2023-2-1 --time 23:10 --sex 男 --lunar --leap --json
same "name --window" name 林 书仪 --baby 大宝 --window -- name 林 书仪 "${birth[@]}" --window
same generate generate 林 --baby 大宝 --limit 20 -- generate 林 "${birth[@]}" --limit 20
printf '林书仪\n林思远\n' >"$home/names.txt"
same score score "$home/names.txt" --baby 大宝 -- score "$home/names.txt" "${birth[@]}"
"$cli" baby rename 大宝 姐姐 || fail "rename"
"$cli" chart --baby 姐姐 >/dev/null || fail "chart of the renamed birth"
"$cli" baby remove 姐姐 || fail "remove"
out=$("$cli" chart --baby 姐姐 2>&1); rc=$?
[ $rc -eq 1 ] && [ "$out" = "没有名为“姐姐”的宝宝档案，已保存的有：二宝。" ] || fail "removed: $rc $out"
echo "$failed failed"
[ "$failed" -eq 0 ]
