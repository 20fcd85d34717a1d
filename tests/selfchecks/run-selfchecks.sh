#!/usr/bin/env bash
# Runs a build of the program with "--run-tests-and-quit" and passes when it exits with
# the given status and its last line is the self-check summary.
#   run-selfchecks.sh <status> <program>
expected="$1"
program="$2"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT

"$program" --run-tests-and-quit >"$log" 2>&1
status=$?
cat "$log"

if [ "$status" -ne "$expected" ]; then
  echo "run-selfchecks: exited $status, expected $expected" >&2
  exit 1
fi

if ! tail -n 1 "$log" | grep -Eq '^selfcheck: [0-9]+ passed, [0-9]+ failed$'; then
  echo "run-selfchecks: the last line is not the summary line" >&2
  exit 1
fi
