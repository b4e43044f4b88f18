#!/usr/bin/env bash
# Builds the libFuzzer targets of ParseCards and ParseRange into build/fuzz (clang 16, with the
# address and undefined-behaviour sanitizers) and runs each for half of the given seconds
# (default 20 in all), from the seed corpus in tests/fuzz/corpus. The inputs found are kept in
# build/fuzz/corpus, so a later run goes on from them; an input that fails is written to
# build/fuzz/ and the run fails.
#   tools/fuzz.sh          # 10 s per target
#   tools/fuzz.sh 3600     # half an hour per target
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
per_target=$(( seconds / 2 > 0 ? seconds / 2 : 1 ))

clang=$(command -v clang++-16 || true)
if [ -z "$clang" ] || ! ls /usr/lib/llvm-16/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a >/dev/null 2>&1; then
  echo "the fuzzers need clang 16 and its libFuzzer: apt-get install clang-16 libclang-rt-16-dev libfuzzer-16-dev" >&2
  exit 1
fi

# clang 16 with libstdc++ 12's <expected> needs a newer concepts level than it announces,
# although it compiles it.
flags="-U__cpp_concepts -D__cpp_concepts=202002L -fsanitize=fuzzer-no-link,address,undefined"
flags+=" -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$clang" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCARDWRIGHT_BUILD_FUZZERS=ON -DCARDWRIGHT_BUILD_TESTS=OFF -DCARDWRIGHT_BUILD_EXAMPLES=OFF \
  -DCARDWRIGHT_BUILD_BENCHMARKS=OFF -DCARDWRIGHT_INSTALL=OFF >/dev/null
cmake --build build/fuzz >/dev/null

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for target in cards range; do
  corpus=build/fuzz/corpus/$target
  log=build/fuzz/$target.log
  mkdir -p "$corpus"
  if build/fuzz/tests/fuzz/${target}_fuzzer -max_total_time="$per_target" -timeout=5 \
      -rss_limit_mb=2048 -max_len=4096 -dict=tests/fuzz/parse.dict \
      -artifact_prefix="build/fuzz/$target-" -print_final_stats=1 \
      "$corpus" "tests/fuzz/corpus/$target" >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    cover=$(grep -o 'cov: [0-9]*' "$log" | tail -1 || true)
    echo "fuzz $target: $runs inputs in ${per_target} s, ${cover:-cov: ?} edges, no failure"
  else
    echo "fuzz $target: FAILED; the end of $log:" >&2
    tail -40 "$log" >&2
    status=1
  fi
done
exit $status
