#!/usr/bin/env bash
# check-table.sh CLI TABLE: runs qinghe-cli once per row of TABLE and checks the exit code and
# the message together. A row is tab-separated: the expected exit code, an extended regular
# expression that stdout and stderr together must match, then the arguments (<empty> stands
# for an empty one; backslash escapes such as \e and \xff are turned into their bytes). Lines starting with # and blank lines are skipped. Every run must end
# within 5 s, and no run may end by a signal (exit 128 and above).
set -uo pipefail
cli=$1
table=$2
failed=0
runs=0
while IFS=$'\t' read -r -a row; do
  [ ${#row[@]} -eq 0 ] && continue
  [[ ${row[0]} == \#* ]] && continue
  want=${row[0]}
  pattern=${row[1]}
  args=("${row[@]:2}")
  for i in "${!args[@]}"; do
    if [ "${args[$i]}" = "<empty>" ]; then args[$i]=""; else printf -v 'args[i]' '%b' "${args[$i]}"; fi
  done
  out=$(cd "$(dirname "$table")" && timeout 5 "$cli" "${args[@]}" 2>&1)
  got=$?
  runs=$((runs + 1))
  if [ "$got" -ne "$want" ] || [ "$got" -ge 128 ] || ! grep -qE -- "$pattern" <<<"$out"; then
    printf 'FAIL: qinghe-cli %s\n  exit %s (expected %s)\n  output: %s\n' \
      "${args[*]}" "$got" "$want" "$(head -c 400 <<<"$out")" >&2
    failed=$((failed + 1))
  fi
done <"$table"
echo "$runs invocations, $failed failed"
[ "$failed" -eq 0 ] && [ "$runs" -gt 0 ]
