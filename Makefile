# The project's entry points. Each target installs what it needs first.
JOBS ?= $(shell nproc)
REPLAY ?=
RECORD ?=
SHOTS ?=
RUNS ?=

.PHONY: deps demo play test example bench clean

deps:
	@bash scripts/install-deps.sh

# Replays the demo's road headless; REPLAY=path replays another recording, SHOTS=dir writes a PNG per level event,
# RUNS=n replays n times in one process (fresh worlds) and checks the logs match.
demo: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target demo
	./build/release/demo/demo $(if $(REPLAY),--replay $(REPLAY),) $(if $(SHOTS),--shots $(SHOTS),) $(if $(RUNS),--runs $(RUNS),)

# Opens the demo in a window from build scene 0; RECORD=path writes the session's input.
play: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target play
	./build/release/demo/play $(if $(RECORD),--record $(RECORD),)

test: deps
	cmake --preset test
	cmake --build --preset test -j $(JOBS)
	ctest --preset test
	$(MAKE) example

# Installs the framework and builds and runs examples/minimal against the package.
example: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	JOBS=$(JOBS) bash scripts/example.sh

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target bench_runner
	./build/release/bench/bench_runner

clean:
	rm -rf build
