# The front door. Each target prepares what it needs itself (scripts/setup), so any of them works alone on a
# fresh Debian 12 machine.
#
#   make                      builds the Windows programs into build/win32/bin/
#   make run                  starts the product; make run PROGRAM=file.tvl runs a Quendra program
#   make test                 builds both configurations and runs every test through CTest
#   make bench                times the benchmark programs against Lua, CPython and Yabasic
#   make format               formats the sources
JOBS ?= $(shell nproc)
WINRUN := scripts/winrun $(if $(DISPLAY),--visible,--screenshot build/screenshots/run.png)

.PHONY: all setup win32 native native-release run test bench format check-format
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

bench: win32 native-release
	@cmake --build build/win32 --target lua
	@scripts/bench

SOURCES = git ls-files -- '*.cpp' '*.h'
format:
	@$(SOURCES) | xargs -r clang-format -i

check-format:
	@$(SOURCES) | xargs -r clang-format --dry-run -Werror
