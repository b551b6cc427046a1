# The front door. Each target prepares what it needs itself (scripts/setup), so any of them works alone on a
# fresh Debian 12 machine.
#
#   make                      builds the Windows programs into build/win32/bin/
#   make run                  starts the product; make run PROGRAM=file.tvl runs a Quendra program
#   make test                 builds both configurations and runs every test through CTest
#   make bench                times the benchmark programs against Lua, CPython and Yabasic
#   make fuzz                 runs each fuzz target for FUZZ_SECONDS (make -j fuzz runs them side by side)
#   make fuzz-programs        runs generated hostile programs in the real interpreter and natively for
#                             FUZZ_MINUTES, with FUZZ_WINE_WORKERS and FUZZ_NATIVE_WORKERS runners
#   make dist                 packs the programs, examples, documentation and licence notices into one zip
#   make lint                 runs clang-tidy over the portable code
#   make format               formats the sources
JOBS ?= $(shell nproc)
WINRUN := scripts/winrun $(if $(DISPLAY),--visible,--screenshot build/screenshots/run.png)

.PHONY: all setup win32 native native-release run test bench fuzz fuzz-build fuzz-programs dist lint format check-format
all: win32

setup:
	@scripts/setup

win32: setup
	@cmake --preset win32 >/dev/null
	@cmake --build build/win32 -j $(JOBS)

native: setup
	@cmake --preset native >/dev/null
	@cmake --build build/native -j $(JOBS)

native-release: setup
	@cmake --preset native-release >/dev/null
	@cmake --build build/native-release -j $(JOBS)

run: win32
	@mkdir -p build/screenshots
	@$(WINRUN) $(if $(PROGRAM),build/win32/bin/QuendraFree.exe $(PROGRAM),build/win32/bin/QuendedFree.exe editor/app/beispiel.qndr)

test: native win32
	@ctest --test-dir build/native -j $(JOBS) --output-on-failure
	@ctest --test-dir build/win32 -j $(JOBS) --output-on-failure

dist: win32
	@cmake --build build/win32 --target dist
	@echo build/win32/Quendra.zip

lint: native
	@scripts/lint

bench: win32 native-release
	@cmake --build build/win32 --target lua empty_window_program editor_start
	@scripts/bench

# Each target starts from its kept cases (and the language tests, for the program target) and keeps what
# it learns in build/fuzz/corpus; a fault is written to build/fuzz/findings/<target>/ and fails the run.
# Keep a finding as a small case in tests/fuzz/<target>/cases once it is mended.
FUZZ_SECONDS ?= 60
FUZZERS := program unit regex picture vertex keys music lexer
FUZZ_SEEDS_program := tests/language
fuzz: $(FUZZERS:%=fuzz-%)

fuzz-build: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target fuzzers

fuzz-%: fuzz-build
	@mkdir -p build/fuzz/corpus/$* build/fuzz/findings/$*
	@build/fuzz/bin/fuzz_$* -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
	  -artifact_prefix=build/fuzz/findings/$*/ build/fuzz/corpus/$* tests/fuzz/$*/cases $(FUZZ_SEEDS_$*) \
	  2> build/fuzz/findings/$*/log.txt || (tail -n 40 build/fuzz/findings/$*/log.txt; exit 1)
	@echo "fuzz_$*: $$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' build/fuzz/findings/$*/log.txt)"

# Whole programs made from the registered statements and functions with hostile arguments; a crash, an
# exit code that no program may give or a hang is kept in build/fuzz/programs/findings/. Keep a finding
# as a small case in tests/fuzz/generated/cases (cases/win32 when it needs Windows) once it is mended.
FUZZ_MINUTES ?= 10
FUZZ_WINE_WORKERS ?= 2
FUZZ_NATIVE_WORKERS ?= 1
fuzz-programs: setup
	@cmake --preset win32 >/dev/null && cmake --build build/win32 -j $(JOBS) --target run_wine
	@cmake --preset native >/dev/null && cmake --build build/native -j $(JOBS) --target run_native
	@scripts/fuzz-programs $(FUZZ_MINUTES) $(FUZZ_WINE_WORKERS) $(FUZZ_NATIVE_WORKERS)

SOURCES = git ls-files -- '*.cpp' '*.h'
format:
	@$(SOURCES) | xargs -r clang-format -i

check-format:
	@$(SOURCES) | xargs -r clang-format --dry-run -Werror
