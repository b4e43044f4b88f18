#!/usr/bin/env bash
# Prints the instructions of one call of each benchmark figure, as callgrind counts them: each
# figure runs with N and with 2N calls, and the difference over N cancels the set-up. Built with
# the callgrind preset (the benchmarks' flags without AVX-512, which valgrind cannot run).
#
#   tools/instructions.sh [N] [FIGURE...]
set -euo pipefail
cd "$(dirname "$0")/.."
command -v valgrind >/dev/null || { echo "valgrind is missing: apt-get install valgrind" >&2; exit 1; }
calls=${1:-20000}
shift || true
cmake --preset callgrind >/dev/null
cmake --build --preset callgrind --target cardwright_instructions >/dev/null
program=build/callgrind/bench/cardwright_instructions
figures=("$@")
[ ${#figures[@]} -gt 0 ] || figures=(Harness ReadFiveCards PokerHandScore PokerHand Description BestFiveOf7 BestFiveOf11 BestFiveOf52)
total() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" "$1" "$2" 2>&1 |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
for figure in "${figures[@]}"; do
  once=$(total "$figure" "$calls")
  twice=$(total "$figure" $((2 * calls)))
  awk -v f="$figure" -v a="$once" -v b="$twice" -v n="$calls" \
    'BEGIN { printf "%-16s %8.1f instructions per call\n", f, (b - a) / n }'
done
