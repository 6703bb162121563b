#!/usr/bin/env bash
# exit0.sh CLI ARGS...: runs qinghe-cli and passes its output on only when it exits 0;
# otherwise prints one line naming the exit code and exits with it. CTest's output patterns
# ignore the exit code, so a run that printed the right text and then failed would pass.
out=$(mktemp)
"$@" >"$out" 2>&1
rc=$?
if [ "$rc" -eq 0 ]; then cat "$out"; else echo "qinghe-cli exited with $rc"; fi
rm -f "$out"
exit "$rc"
