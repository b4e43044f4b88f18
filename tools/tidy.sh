#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the library, the programs, the tests, the
# benchmarks and the Python extension, from the dev build's compilation database, as many files
# at once as the machine has cores (CARDWRIGHT_TIDY_JOBS sets another number). clang 16 names
# C++23 "c++2b", and the standard library's <expected> asks for a newer concepts level than
# clang 16 announces, although it compiles it.
set -euo pipefail
cd "$(dirname "$0")/.."
tidy=$(command -v clang-tidy-16 || true)
if [ -z "$tidy" ]; then
  echo "clang-tidy-16 is missing: apt-get install clang-tidy-16" >&2
  exit 1
fi
cmake --preset dev >/dev/null
# The generated version header must exist before the sources that include it are read. The
# generated tables (build/dev/cardwright/generated) are constants only, and are not linted.
cmake --build --preset dev --target cardwright >/dev/null
out=build/tidy
rm -rf "$out" && mkdir -p "$out/logs"
sed -e 's/-std=c++23/-std=c++2b/g' -e 's/-fconstexpr-ops-limit=[0-9]*//g' \
  build/dev/compile_commands.json > "$out/compile_commands.json"

# Each file's findings go to a log of its own, so that parallel runs cannot interleave lines;
# a run's status says whether it found anything.
lint() {
  local file=$1 log
  log="$out/logs/$(echo "$file" | tr '/' '_').log"
  if ! "$tidy" -p "$out" --quiet --extra-arg=-U__cpp_concepts \
      --extra-arg=-D__cpp_concepts=202002L --extra-arg=-fconstexpr-steps=1073741824 \
      --header-filter='.*/(cardwright/(include|src|generate)|python/src)/.*' "$file" >"$log" 2>&1; then
    echo "$file" >>"$log.failed"
  fi
}
export -f lint
export tidy out
git ls-files 'cardwright/src/*.cpp' 'cardwright/generate/*.cpp' 'examples/*.cpp' 'cli/*.cpp' 'python/src/*.cpp' \
  'tests/*.cpp' 'bench/*.cpp' |
  xargs -P "${CARDWRIGHT_TIDY_JOBS:-$(nproc)}" -I{} bash -c 'lint "$@"' _ {}

failed=$(find "$out/logs" -name '*.failed' | sort)
if [ -n "$failed" ]; then
  for marker in $failed; do
    # The counts of suppressed warnings in system headers are noise; the findings are not.
    grep -v -E 'warnings? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter' \
      "${marker%.failed}" || true
  done
  echo "clang-tidy: findings in $(echo "$failed" | wc -l) file(s)" >&2
  exit 1
fi
echo "clang-tidy: no findings"
