# The project's entry points. Each target installs what it needs first.
JOBS ?= $(shell nproc)
REPLAY ?=
RECORD ?=
SHOTS ?=
RUNS ?=
SCENE ?=
SEEDS ?= 200
FIRST ?= 1
FUZZ_SECONDS ?= 60
UPDATE ?=
# CXX=clang++ make test builds and tests with clang, in a build folder of its own.
TEST_PRESET := $(if $(findstring clang,$(CXX)),test-clang,test)

.PHONY: deps demo play levels test test-clang example hash fuzz bench clean

deps:
	@bash scripts/install-deps.sh

# Replays the demo's road headless; REPLAY=path replays another recording, SHOTS=dir writes a PNG per level event,
# RUNS=n replays n times in one process (fresh worlds) and checks the logs match;
# SCENE=preview plays the effect preview scene instead of the road.
demo: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target demo
	./build/release/demo/demo $(if $(SCENE),--scene $(SCENE),) $(if $(REPLAY),--replay $(REPLAY),) $(if $(SHOTS),--shots $(SHOTS),) $(if $(RUNS),--runs $(RUNS),)

# Opens the demo in a window from build scene 0; RECORD=path writes the session's input,
# LEVEL=file opens a level file (demo/levels/level2.json, say) on its own.
play: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target play
	./build/release/demo/play $(if $(RECORD),--record $(RECORD),) $(if $(LEVEL),--level $(LEVEL),)

# Writes demo/levels/*.json again from the level recipes, after a change to them.
levels: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target demo
	./build/release/demo/demo --export-levels demo/levels

test: deps
	cmake --preset $(TEST_PRESET)
	cmake --build --preset $(TEST_PRESET) -j $(JOBS)
	ctest --preset $(TEST_PRESET)
	$(if $(findstring clang,$(CXX)),@echo "The package is checked by the g++ run (make example).",$(MAKE) example)

test-clang:
	$(MAKE) test CXX=clang++

# Installs the framework and builds and runs examples/minimal against the package.
example: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	JOBS=$(JOBS) bash scripts/example.sh

# The release build's replay of the road gives the state hashes kept in
# demo/recordings/road.hash (the tests check the sanitizer build's);
# UPDATE=1 writes them instead, after a change to the levels.
hash: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target demo
	./build/release/demo/demo --hash | grep '^hash ' > build/release/road.hash
	$(if $(UPDATE),cp build/release/road.hash demo/recordings/road.hash,diff -u demo/recordings/road.hash build/release/road.hash)

# SEEDS random recordings from seed FIRST on, replayed in the sanitizer build;
# then, where clang is installed, the recording parser's fuzzer and the
# scene-file reader's, FUZZ_SECONDS each.
fuzz: deps
	cmake --preset test
	cmake --build --preset test -j $(JOBS) --target replay_fuzz
	./build/test/fuzz/replay_fuzz --seeds $(SEEDS) --first $(FIRST) --out build/test/replay-fuzz
	@if command -v clang++ >/dev/null; then \
	  cmake --preset test-clang && \
	  cmake --build --preset test-clang -j $(JOBS) --target recording_parser_fuzzer scene_file_fuzzer && \
	  ./build/test-clang/fuzz/recording_parser_fuzzer -max_total_time=$(FUZZ_SECONDS) -create_missing_dirs=1 -dict=fuzz/recording.dict \
	    -artifact_prefix=build/test-clang/ build/test-clang/parser-corpus demo/recordings && \
	  ./build/test-clang/fuzz/scene_file_fuzzer -max_total_time=$(FUZZ_SECONDS) -create_missing_dirs=1 -dict=fuzz/scene-file.dict \
	    -artifact_prefix=build/test-clang/ build/test-clang/scene-file-corpus fuzz/scene-files demo/levels; \
	else echo "fuzz: clang++ not found; the parser fuzzer is skipped"; fi

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target bench_runner
	./build/release/bench/bench_runner

clean:
	rm -rf build
