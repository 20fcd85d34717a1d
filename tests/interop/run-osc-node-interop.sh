#!/usr/bin/env bash
# Runs the OSC interoperability test of qel_tests whose peer is the npm "osc" package.
# Installs the package into a scratch folder on first use; exits 77 (skipped) when
# Node.js or the package cannot be had.
# usage: run-osc-node-interop.sh <qel_tests binary> <scratch folder>
set -uo pipefail

tests="$1"
scratch="$2"
here="$(cd "$(dirname "$0")" && pwd)"

. "$here/npm-peers.sh"
install_npm_packages "$scratch" osc@2.4.5

NODE_PATH="$scratch/node_modules" QEL_OSC_NODE_SENDER="$here/osc-sender.js" \
  "$tests" --gtest_filter='OscNodePeerInterop.*'
