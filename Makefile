# Thin wrapper around CMake so that a new machine needs only `make play` and `make test`.
JOBS    ?= $(shell nproc)
RELEASE := build/release
ASAN    := build/asan
FUZZ    := build/fuzz
# Seconds each fuzz target runs under `make fuzz`.
FUZZ_SECONDS ?= 60

.PHONY: play test deps release asan bench fuzz clean

deps:
	@tools/install-deps

release: deps
	@cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

asan: deps
	@cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHAULBAY_SANITIZE=ON -DHAULBAY_BENCH=OFF >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)

play: deps
	@cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target haulbay
	@$(RELEASE)/bin/haulbay $(ARGS)

# In the sanitizer build every test runs through tools/sanitizer-test-run, which gives a test
# one more run only when LeakSanitizer's own tracer crashed.
test: release asan
	@cd $(RELEASE) && ctest --output-on-failure -j $(JOBS)
	@cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS under libFuzzer (clang), starting from its committed
# corpus; new inputs go to build/fuzz/corpus, crashes to build/fuzz/findings.
fuzz:
	@tools/install-deps fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHAULBAY_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS) --target fuzz_scene_loader fuzz_console_script fuzz_player_file
	@tests/fuzz/run-fuzzers $(FUZZ) $(FUZZ_SECONDS)

bench: release
	@for b in $(RELEASE)/bin/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
