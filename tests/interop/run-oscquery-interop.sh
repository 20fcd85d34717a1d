#!/usr/bin/env bash
# Runs the OSCQuery interoperability tests of qel_tests against the Node.js server in
# this folder. Installs the server's npm packages into a scratch folder on first use;
# exits 77 (skipped) when Node.js or the packages cannot be had.
# usage: run-oscquery-interop.sh <qel_tests binary> <scratch folder>
set -uo pipefail

tests="$1"
scratch="$2"
here="$(cd "$(dirname "$0")" && pwd)"

skip() {
  echo "SKIPPED: $*"
  exit 77
}

command -v node >/dev/null 2>&1 || skip "Node.js is not installed"
command -v npm >/dev/null 2>&1 || skip "npm is not installed"

mkdir -p "$scratch"
if [ ! -d "$scratch/node_modules/ws" ] || [ ! -d "$scratch/node_modules/osc" ]; then
  if ! (cd "$scratch" && timeout 120 npm install --prefix "$scratch" --no-audit --no-fund --omit=optional --no-save \
          ws@8 osc@2.4.5 >"$scratch/npm.log" 2>&1); then
    tail -5 "$scratch/npm.log"
    skip "npm could not install ws and osc (see $scratch/npm.log)"
  fi
fi

NODE_PATH="$scratch/node_modules" node "$here/oscquery-server.js" >"$scratch/server.out" 2>"$scratch/server.err" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null' EXIT

port=""
for _ in $(seq 1 200); do
  port="$(grep -m1 -o 'PORT [0-9]*' "$scratch/server.out" 2>/dev/null | cut -d' ' -f2)"
  [ -n "$port" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$port" ]; then
  cat "$scratch/server.err"
  echo "the Node.js OSCQuery server did not start"
  exit 1
fi

QEL_OSCQUERY_INTEROP_URL="ws://127.0.0.1:$port" "$tests" --gtest_filter='OscQueryInterop.*' --gtest_also_run_disabled_tests
