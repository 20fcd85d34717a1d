#!/bin/sh
# Installs the npm sACN peer into $1 (once). Leaves it missing when npm cannot; the
# interop tests then skip and say why.
dir="$1"
[ -f "$dir/node_modules/sacn/package.json" ] && exit 0
command -v npm >/dev/null 2>&1 || { echo "npm not found: npm sacn peer not installed"; exit 0; }
mkdir -p "$dir"
cd "$dir" || exit 0
[ -f package.json ] || echo '{ "name": "qel-sacn-peers", "private": true }' > package.json
npm install --no-audit --no-fund --loglevel=error sacn@4 || echo "npm install sacn failed"
exit 0
