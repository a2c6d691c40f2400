# The project's entry points. Each target installs what it needs first.
JOBS ?= $(shell nproc)
REPLAY ?=

.PHONY: deps demo test bench clean

deps:
	@bash scripts/install-deps.sh

demo: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target demo
	./build/release/demo/demo $(if $(REPLAY),--replay $(REPLAY),)

test: deps
	cmake --preset test
	cmake --build --preset test -j $(JOBS)
	ctest --preset test

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target bench_runner
	./build/release/bench/bench_runner

clean:
	rm -rf build
