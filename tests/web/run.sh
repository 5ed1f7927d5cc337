#!/usr/bin/env bash
# The browser build's checks, for `make test` and `make test-web`, in turn:
#   1. the wasm simulator under node prints the native one's lines;
#   2. the content packed for the page passes the validator;
#   3. every tests/web/*.test.mjs (Playwright on the chromium on PATH,
#      playwright-core pinned in package-lock.json).
# Usage: tests/web/run.sh [NATIVE_BUILD] [WEB_BUILD]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
native=$(realpath "${1:-build}") web=$(realpath "${2:-build-web}")
cd "$root"

tests/web/sim-parity.sh "$native/moneylane-sim" "$web/moneylane-sim.js" 20 1
"$native/moneylane-validate" "$web/content"
[[ -d node_modules/playwright-core ]] || npm ci --no-audit --no-fund
node --test tests/web/
