# The two commands of the README: `make run` builds and runs the programs (and builds the
# command-line tool), `make test` builds everything and runs every test but those labelled long,
# which `make native` runs as well. Both install what the machine lacks first.
.PHONY: all run test sanitize tsan native release bench fuzz deps

all: test

deps:
	@tools/deps.sh

run: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev --target ringdeal handtrawl cardwright_cli
	build/dev/examples/ringdeal
	build/dev/examples/handtrawl
	@echo "The command-line tool is built too: build/dev/cli/cardwright --help"

# One recipe configures, builds and tests a preset: `make test` takes the dev preset.
test: PRESET = dev
sanitize: PRESET = asan
native: PRESET = native
test sanitize native: deps
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET)
	ctest --preset $(PRESET)

# The whole project as a user's plain Release build makes it, with g++ and then with clang 16,
# and its tests.
release:
	@CARDWRIGHT_NEED_CLANG=1 tools/deps.sh
	cmake --preset release >/dev/null
	cmake --build --preset release
	ctest --preset release
	cmake --preset release-clang >/dev/null
	cmake --build --preset release-clang
	ctest --preset release-clang

tsan: deps
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan --target deck_test equity_test omahaequity_test
	ctest --preset tsan

bench: deps
	cmake --preset bench >/dev/null
	cmake --build --preset bench
	build/bench/bench/cardwright_bench --benchmark_min_time=0.5

# The parsers' fuzzers for about 20 seconds; `tools/fuzz.sh SECONDS` runs them longer.
fuzz:
	@CARDWRIGHT_NEED_FUZZ=1 tools/deps.sh
	tools/fuzz.sh
