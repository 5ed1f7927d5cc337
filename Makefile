# The README's commands: `make run` and `make test`; also `make bench`.
BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
PORT       ?= 8080

.PHONY: all deps deps-web configure game build run screenshots test bench test-asan format format-check clean \
        web test-web serve-web bench-web fuzz soak replays

all: build

deps:
	@scripts/install-deps

deps-web:
	@scripts/install-deps web

configure: deps
	@cmake --preset default $(CMAKE_ARGS) >/dev/null

# The executables alone: what `make run` needs, without the tests and benchmarks.
GAME_TARGETS = moneylane moneylane-sim moneylane-validate

game: configure
	@cmake --build $(BUILD) -j $(JOBS) --target $(GAME_TARGETS)

# The game first, so its faults show before the tests build. The benchmarks'
# sources are only compiled here (bench/CMakeLists.txt); `make bench` links them.
build: game
	@cmake --build $(BUILD) -j $(JOBS)

# Plays the game in a window; without a display it says how to watch one and
# lets the simulator play three levels on a scratch save.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target moneylane moneylane-sim
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ] && [ -z "$(ARGS)" ]; then \
	  echo "make run: no display to open a window on. To watch a game without one:"; \
	  echo "  xvfb-run -a $(BUILD)/moneylane --screenshot shots --frames 120,400,1200,3000   (pictures of the bot's game)"; \
	  echo "  make screenshots                                                       (the README's set)"; \
	  echo "The simulator's bot plays three levels meanwhile:"; \
	  d=$$(mktemp -d) && $(BUILD)/moneylane-sim --levels 3 --seed 1 --data-dir $$d; rm -rf $$d; \
	else $(BUILD)/moneylane $(ARGS); fi

# The README's pictures in docs/screenshots/, taken from the game under a
# virtual display (xvfb-run): seeds 3 and 7 and the creative mode.
screenshots: game
	@scripts/screenshots

# The browser build's checks after the native suites (tests/web/run.sh).
test: deps-web build web format-check
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300
	@tests/web/run.sh $(BUILD) build-web

# The code's layout is .clang-format's; the layer check's planted trees are
# left as they stand.
FORMAT_FILES = $(shell find engine game app tests bench \( -name '*.h' -o -name '*.cpp' \) \
                 -not -path 'tests/structure/fixtures/*' | sort)

format: deps
	@clang-format -i $(FORMAT_FILES)

format-check: deps
	@clang-format --dry-run --Werror $(FORMAT_FILES) || \
	  { echo "format-check: run 'make format' to lay these files out"; exit 1; }

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@mkdir -p $(BUILD)/bench-results
	@for b in $(BUILD)/bench/bench_*; do \
	  [ -x "$$b" ] || continue; \
	  n=$$(basename $$b); echo "== $$n"; \
	  $$b --benchmark_out=$(BUILD)/bench-results/$$n.json --benchmark_out_format=json || exit 1; \
	done
	@echo "results in $(BUILD)/bench-results/"

# Re-records the golden replays of tests/replays/ after an intended change of
# the game rules or content; `git diff tests/replays/*.summary` shows what changed.
replays: game
	@scripts/record-replays $(BUILD)

test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build build/asan -j $(JOBS)
	@cd build/asan && ctest --output-on-failure -j $(JOBS) --timeout 600

# The fuzz targets built with clang and libFuzzer in build/fuzz, each run for
# FUZZ_SECONDS, FUZZ_JOBS at a time; FUZZ_TARGETS picks some (default all).
# An input that crashes one is saved in tests/fuzz/<target>/crashes/. The
# preset leaves out UBSan's `function` check: with coverage on, clang 14
# cannot emit it for coroutines ("cannot represent a difference across
# sections").
FUZZ_BUILD   ?= build/fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS    ?= 1
FUZZ_TARGETS ?=

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	@tests/fuzz/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TARGETS)

# The simulator under the address and undefined-behaviour sanitizers for
# LEVELS levels from a fresh save, its lines checked against the game's
# invariants; fails on any sanitizer report or broken invariant.
LEVELS    ?= 200
SOAK_SEED ?= 1

soak: deps
	@cmake --preset asan >/dev/null
	@cmake --build build/asan -j $(JOBS) --target moneylane-sim
	@scripts/soak build/asan/moneylane-sim $(LEVELS) $(SOAK_SEED)

# The browser build in build-web/: the game's page, .js, .wasm and .data, and
# the simulator for node.
web: deps-web
	@cmake --preset web >/dev/null
	@cmake --build build-web -j $(JOBS)

# The browser checks alone (also part of `make test`).
test-web: web game
	@tests/web/run.sh $(BUILD) build-web

serve-web: web
	@scripts/serve-web build-web $(PORT)

# Where the browser game's start goes, over RUNS first visits in headless
# Chromium (bench/web/boot.mjs; JSON in build-web/bench-boot.json).
RUNS ?= 7

bench-web: web
	@test -d node_modules/playwright-core || npm ci --no-audit --no-fund
	@node bench/web/boot.mjs --runs $(RUNS)

clean:
	rm -rf $(BUILD) build-web
