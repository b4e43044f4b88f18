#!/usr/bin/env bash
# Installs cardwright into a temporary prefix, checks what the prefix holds, and builds and runs
# a small consumer against it, then the same consumer through add_subdirectory.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCARDWRIGHT_BUILD_TESTS=OFF -DCARDWRIGHT_BUILD_EXAMPLES=OFF -DCARDWRIGHT_BUILD_BENCHMARKS=OFF \
  -DCARDWRIGHT_INSTALL=ON >/dev/null
cmake --build "$work/build" >/dev/null
cmake --install "$work/build" --prefix "$work/prefix" >/dev/null

# Only the public headers, the library, its package files and the command-line tool may be
# installed.
unexpected=$(cd "$work/prefix" && find . -type f | sort | grep -v -E \
  '^\./include/cardwright/(card|cardset|cardwright|deck|equity|errors|fastscore|game|holecards|lowball|omahascore|parse|pokerhand|range|rank|scoring|showdown|suit|version)\.hpp$|^\./lib/libcardwright\.a$|^\./bin/cardwright$|^\./lib/cmake/cardwright/cardwright(Config|ConfigVersion|Targets|Targets-release)\.cmake$' || true)
if [ -n "$unexpected" ]; then
  echo "consumer test: the install holds files it should not:" >&2
  echo "$unexpected" >&2
  exit 1
fi

cmake -S "$source_dir/tests/consumer" -B "$work/installed" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/installed" >/dev/null
installed=$("$work/installed/consumer")

cmake -S "$source_dir/tests/consumer" -B "$work/subdirectory" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCARDWRIGHT_SOURCE_DIR="$source_dir" >/dev/null
cmake --build "$work/subdirectory" >/dev/null
subdirectory=$("$work/subdirectory/consumer")

# add_subdirectory must bring the library alone: none of our tests, examples or benchmarks.
if [ -n "$(find "$work/subdirectory" -name '*_test' -o -name ringdeal -o -name handtrawl -o -name cardwright_bench)" ]; then
  echo "consumer test: add_subdirectory built more than the library" >&2
  exit 1
fi

# The installed tool runs from the prefix.
"$work/prefix/bin/cardwright" --version
"$work/prefix/bin/cardwright" eval As Kd Qh Js Ts >/dev/null

echo "installed package:  $installed"
echo "add_subdirectory:   $subdirectory"
[ "$installed" = "$subdirectory" ] || { echo "consumer test: the two builds differ" >&2; exit 1; }
echo "consumer test passed"
