#!/usr/bin/env bash
# Runs the OSCQuery interoperability tests of qel_tests against the Node.js server in
# this folder. Installs the server's npm packages into a scratch folder on first use;
# exits 77 (skipped) when Node.js or the packages cannot be had.
# usage: run-oscquery-interop.sh <qel_tests binary> <scratch folder>
set -uo pipefail

tests="$1"
scratch="$2"
here="$(cd "$(dirname "$0")" && pwd)"

. "$here/npm-peers.sh"
install_npm_packages "$scratch" ws@8 osc@2.4.5

pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done' EXIT

# Starts a Node.js script with its arguments, its output in $scratch/<name>.out; its pid
# goes into $started.
start() {
  local name="$1"
  shift
  NODE_PATH="$scratch/node_modules" node "$@" >"$scratch/$name.out" 2>"$scratch/$name.err" &
  started=$!
  pids+=("$started")
}

# The number a started script printed after the word, once it did.
printed() {
  printed_number "$scratch/$1.out" "$scratch/$1.err" "$2" "$3"
}

start server "$here/oscquery-server.js"
server=$started
start device "$here/oscquery-device.js"
listening=$started
start plain-device "$here/oscquery-device.js" --no-listen
plain=$started

port=$(printed server PORT "$server") || exit 1
device=""
for name in device plain-device; do
  pid=$listening
  [ "$name" = plain-device ] && pid=$plain
  ws=$(printed "$name" PORT "$pid") || exit 1
  oscport=$(printed "$name" OSCPORT "$pid") || exit 1
  target=$(printed "$name" UDPTARGET "$pid") || exit 1
  device="$device${device:+ }ws://127.0.0.1:$ws,$oscport,$target"
done

# Each device as "url,osc port,udp port to receive on"; the LISTEN one first.
QEL_OSCQUERY_INTEROP_URL="ws://127.0.0.1:$port" QEL_OSCQUERY_INTEROP_DEVICES="$device" \
  "$tests" --gtest_filter='OscQueryInterop*.*' --gtest_also_run_disabled_tests
