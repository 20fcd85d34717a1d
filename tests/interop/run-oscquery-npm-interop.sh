#!/usr/bin/env bash
# Runs the OSCQuery address's interoperability test of qel_tests against a server made
# with the npm "oscquery" package (oscquery-npm-server.js). Installs the packages into a
# scratch folder on first use, then runs the server and the test inside a private
# network namespace, since the package also advertises the server over mDNS. Exits 77
# (skipped) when Node.js, the packages or a namespace cannot be had.
# usage: run-oscquery-npm-interop.sh <qel_tests binary> <scratch folder>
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
if [ ! -d "$scratch/node_modules/oscquery" ] || [ ! -d "$scratch/node_modules/osc" ]; then
  if ! (cd "$scratch" && timeout 120 npm install --prefix "$scratch" --no-audit --no-fund --omit=optional --no-save \
          oscquery@1.1.1 osc@2.4.5 >"$scratch/npm.log" 2>&1); then
    tail -5 "$scratch/npm.log"
    skip "npm could not install oscquery and osc (see $scratch/npm.log)"
  fi
fi

if [ -z "${QEL_NETNS:-}" ]; then
  [ -z "${QEL_OSCQUERY_NPM_ENTERED:-}" ] \
    || skip "no private network namespace (needs root): the server's mDNS advertisement would reach this machine's network"
  QEL_OSCQUERY_NPM_ENTERED=1 exec sh "$here/../netns/run-in-netns.sh" bash "$0" "$@"
fi

server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null' EXIT

log="$scratch/npm-server.out"
NODE_PATH="$scratch/node_modules" node "$here/oscquery-npm-server.js" >"$log" 2>"$scratch/npm-server.err" &
server=$!

# The number the server printed after the word, once it did.
printed() {
  local word="$1" value=""
  for _ in $(seq 1 200); do
    value="$(grep -m1 -o "^$word [0-9]*" "$log" 2>/dev/null | cut -d' ' -f2)"
    [ -n "$value" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$value" ]; then
    cat "$scratch/npm-server.err" >&2
    echo "the npm oscquery server did not start" >&2
    return 1
  fi
  echo "$value"
}

port=$(printed PORT) || exit 1
oscport=$(printed OSCPORT) || exit 1

QEL_OSCQUERY_NPM_SERVER="$port,$oscport" QEL_OSCQUERY_NPM_SERVER_LOG="$log" \
  "$tests" --gtest_filter='OscQueryNpmServerInterop.*'
