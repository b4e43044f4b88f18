# The two commands of the README: `make run` builds and runs the programs, `make test` builds
# everything and runs every test. Both install what the machine lacks first.
.PHONY: all run test sanitize tsan native bench fuzz deps

all: test

deps:
	@tools/deps.sh

run: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev --target ringdeal handtrawl
	build/dev/examples/ringdeal
	build/dev/examples/handtrawl

test: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev
	ctest --preset dev

sanitize: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan
	ctest --preset asan

tsan: deps
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan --target deck_test
	ctest --preset tsan

native: deps
	cmake --preset native >/dev/null
	cmake --build --preset native
	ctest --preset native

bench: deps
	cmake --preset bench >/dev/null
	cmake --build --preset bench
	build/bench/bench/cardwright_bench --benchmark_min_time=0.5

# The parsers' fuzzers for about 20 seconds; `tools/fuzz.sh SECONDS` runs them longer.
fuzz:
	@CARDWRIGHT_NEED_FUZZ=1 tools/deps.sh
	tools/fuzz.sh
