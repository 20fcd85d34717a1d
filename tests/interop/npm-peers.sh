# Sourced by the interop runners of this folder: skipping, installing npm packages into a
# scratch folder, and reading the numbers a started peer prints.

# Ends the runner as skipped (ctest's return code 77), with the reason.
skip() {
  echo "SKIPPED: $*"
  exit 77
}

# Installs the packages (name@version ...) into <scratch>/node_modules unless they are
# there; skips without Node.js or npm, or when npm cannot install them.
# usage: install_npm_packages <scratch> <package>...
install_npm_packages() {
  local scratch="$1" missing="" package
  shift
  command -v node >/dev/null 2>&1 || skip "Node.js is not installed"
  command -v npm >/dev/null 2>&1 || skip "npm is not installed"

  mkdir -p "$scratch"
  for package in "$@"; do
    [ -d "$scratch/node_modules/${package%@*}" ] || missing=1
  done
  [ -z "$missing" ] && return 0

  if ! (cd "$scratch" && timeout 120 npm install --prefix "$scratch" --no-audit --no-fund --omit=optional --no-save \
          "$@" >"$scratch/npm.log" 2>&1); then
    tail -5 "$scratch/npm.log"
    skip "npm could not install $* (see $scratch/npm.log)"
  fi
}

# The number that a started peer printed after the word into its output file, once it
# did (at most 10 s, and only while the peer runs); on failure its error output is shown.
# usage: printed_number <output file> <error file> <word> <pid>
printed_number() {
  local out="$1" err="$2" word="$3" pid="$4" value=""
  for _ in $(seq 1 200); do
    value="$(grep -m1 -o "^$word [0-9]*" "$out" 2>/dev/null | cut -d' ' -f2)"
    [ -n "$value" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$value" ]; then
    cat "$err" >&2
    echo "the peer writing $out did not start" >&2
    return 1
  fi
  echo "$value"
}
