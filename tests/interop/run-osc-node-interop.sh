#!/usr/bin/env bash
# Runs the OSC interoperability test of qel_tests whose peer is the npm "osc" package.
# Installs the package into a scratch folder on first use; exits 77 (skipped) when
# Node.js or the package cannot be had.
# usage: run-osc-node-interop.sh <qel_tests binary> <scratch folder>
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
if [ ! -d "$scratch/node_modules/osc" ]; then
  if ! (cd "$scratch" && timeout 120 npm install --prefix "$scratch" --no-audit --no-fund --omit=optional --no-save \
          osc@2.4.5 >"$scratch/npm.log" 2>&1); then
    tail -5 "$scratch/npm.log"
    skip "npm could not install osc (see $scratch/npm.log)"
  fi
fi

NODE_PATH="$scratch/node_modules" QEL_OSC_NODE_SENDER="$here/osc-sender.js" \
  "$tests" --gtest_filter='OscNodePeerInterop.*'
