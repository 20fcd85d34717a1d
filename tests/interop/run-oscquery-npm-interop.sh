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

. "$here/npm-peers.sh"
install_npm_packages "$scratch" oscquery@1.1.1 osc@2.4.5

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

printed() {
  printed_number "$log" "$scratch/npm-server.err" "$1" "$server"
}

port=$(printed PORT) || exit 1
oscport=$(printed OSCPORT) || exit 1

QEL_OSCQUERY_NPM_SERVER="$port,$oscport" QEL_OSCQUERY_NPM_SERVER_LOG="$log" \
  "$tests" --gtest_filter='OscQueryNpmServerInterop.*'
