#!/usr/bin/env bash
# The golden replays (or those given), recorded by the desktop builds, end
# in the same state in the wasm simulator under node: each plays to the end
# state hash its .summary holds (content edits that change no state pass, as
# in the native golden test).
# Usage: replays-node.sh WASM_SIM_JS [replay ...]
set -euo pipefail

wasm=$1; shift
root=$(cd "$(dirname "$0")/../.." && pwd)
replays=("$@")
[[ ${#replays[@]} -gt 0 ]] || replays=("$root"/tests/replays/*.mlreplay)
passed=0 failed=0
for r in "${replays[@]}"; do
  summary=${r%.mlreplay}.summary
  verdict=$(node "$wasm" --replay "$r" --assets "$root/assets" --allow-other-content 2>&1) || true
  want=$([[ -f "$summary" ]] && grep -o 'end state hash [0-9a-f]*' "$summary" || echo "end state hash")
  if [[ "$verdict" == *"matched: "*"$want"* ]]; then
    echo "replays-node: $(basename "$r"): ${verdict##*: matched: }"
    passed=$((passed + 1))
  else
    echo "replays-node: $(basename "$r") under node: $verdict (want: $want)"
    failed=$((failed + 1))
  fi
done
echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
