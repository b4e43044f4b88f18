#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the library and the programs, from the dev
# build's compilation database. clang 16 names C++23 "c++2b", and the standard library's
# <expected> asks for a newer concepts level than clang 16 announces, although it compiles it.
set -euo pipefail
cd "$(dirname "$0")/.."
tidy=$(command -v clang-tidy-16 || true)
if [ -z "$tidy" ]; then
  echo "clang-tidy-16 is missing: apt-get install clang-tidy-16" >&2
  exit 1
fi
cmake --preset dev >/dev/null
mkdir -p build/tidy
sed -e 's/-std=c++23/-std=c++2b/g' -e 's/-fconstexpr-ops-limit=[0-9]*//g' \
  build/dev/compile_commands.json > build/tidy/compile_commands.json
files=$(git ls-files 'cardwright/src/*.cpp' 'examples/*.cpp')
# The counts of suppressed warnings in system headers are noise; findings fail the run.
printf '%s\n' $files | xargs -P "$(nproc)" -n 1 "$tidy" -p build/tidy --quiet \
  --extra-arg=-U__cpp_concepts --extra-arg=-D__cpp_concepts=202002L \
  --extra-arg=-fconstexpr-steps=1073741824 2>&1 | { grep -v 'warnings generated\.$' || true; }
[ "${PIPESTATUS[1]}" = 0 ] || exit 1
echo "clang-tidy: no findings"
