#!/usr/bin/env bash
# The same game rules in both builds: the simulator compiled to wasm, run
# under node, must print byte-identical lines to the native one.
# Usage: sim-parity.sh NATIVE_SIM WASM_SIM_JS [LEVELS] [SEED]
set -euo pipefail

native=$1 wasm=$2 levels=${3:-20} seed=${4:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$native" --levels "$levels" --seed "$seed" --data-dir "$work/native-data" >"$work/native.txt"
node "$wasm" --levels "$levels" --seed "$seed" --data-dir "$work/wasm-data" >"$work/wasm.txt"

lines=$(grep -c '"level"' "$work/native.txt" || true)
if [[ "$lines" -ne "$levels" ]]; then
  echo "sim-parity: the native simulator printed $lines level lines, not $levels"
  echo "0 passed, 1 failed"
  exit 1
fi
if ! diff -u "$work/native.txt" "$work/wasm.txt"; then
  echo "sim-parity: the wasm simulator's lines differ from the native one's (above)"
  echo "0 passed, 1 failed"
  exit 1
fi
echo "sim-parity: $levels levels, seed $seed: wasm and native print the same lines"
echo "1 passed, 0 failed"
