#!/usr/bin/env bash
# Runs a command and passes when it exits with the given status.
#   expect-exit.sh <status> <command> [arguments...]
expected="$1"
shift
"$@"
status=$?
if [ "$status" -ne "$expected" ]; then
  echo "expect-exit: '$*' exited $status, expected $expected" >&2
  exit 1
fi
