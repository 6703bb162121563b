#!/usr/bin/env bash
# same-names.sh CLI: 用神 and 喜神 set by hand give every generator exactly the names that the
# same elements given as --elements give. Prints the first difference and fails on one.
cli=$1
birth=(--date 1984-06-01 --time 12:00 --sex 男 --yong 水 --xi 木)
status=0
for mode in "--mode classic --limit 200" "--mode list --page 1 --seed 3" "--mode idiom --page 1 --seed 3"; do
  # shellcheck disable=SC2086
  a=$("$cli" generate 张 $mode "${birth[@]}" 2>&1) || { echo "exit $? with the birth: $mode"; status=1; }
  # shellcheck disable=SC2086
  b=$("$cli" generate 张 --sex 男 $mode --elements 水木 2>&1) || { echo "exit $? with --elements: $mode"; status=1; }
  if [ -z "$a" ] || [ "$a" != "$b" ]; then
    echo "differ: $mode"
    diff <(echo "$a") <(echo "$b") | head -5
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "same names"
exit "$status"
