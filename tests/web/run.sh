#!/usr/bin/env bash
# The browser build's checks, for `make test` and `make test-web`, in turn:
#   1. the wasm simulator under node prints the native one's lines and
#      plays the golden replays to their recorded end states;
#   2. the content packed for the page passes the validator;
#   3. every tests/web/*.test.mjs (Playwright on the chromium on PATH,
#      playwright-core pinned in package-lock.json).
# Usage: tests/web/run.sh [NATIVE_BUILD] [WEB_BUILD]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
native=$(realpath "${1:-build}") web=$(realpath "${2:-build-web}")
cd "$root"

tests/web/sim-parity.sh "$native/moneylane-sim" "$web/moneylane-sim.js" 20 1
tests/web/replays-node.sh "$web/moneylane-sim.js"
"$native/moneylane-validate" "$web/content"
# playwright-core as package-lock.json pins it (a checkout may keep an older one).
wanted=$(node -p "require('./package-lock.json').packages['node_modules/playwright-core'].version")
installed=$(node -p "try { require('./node_modules/playwright-core/package.json').version } catch { '' }")
[[ "$installed" == "$wanted" ]] || npm ci --no-audit --no-fund
# The files by name: node 18, 20 and 22 each read a folder argument their own way.
browser_tests=(tests/web/*.test.mjs)
# Two files at a time at least: they wait on the browser more than they work,
# so two cores run two in 137 s against 191 s one by one. (Node 18 has no such
# option and runs them all at once.)
concurrency=()
if node --help | grep -q -- --test-concurrency; then
  cores=$(nproc)
  concurrency=("--test-concurrency=$((cores > 2 ? cores - 1 : 2))")
fi
node --test "${concurrency[@]}" "${browser_tests[@]}"
