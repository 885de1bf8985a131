# The everyday commands. Each installs the packages that the machine lacks and builds what it needs.

.PHONY: run test bench fuzz format release debug packages clean
JOBS ?= $(shell nproc)

run: release
	build/release/zivu run examples/showcase.lua

test: debug release
	cmake --build build/release --parallel $(JOBS) --target e2e_tests
	ctest --test-dir build/debug --label-regex unit --parallel $(JOBS) --output-on-failure
	ctest --test-dir build/release --label-regex e2e --parallel $(JOBS) --output-on-failure

bench: release
	@tools/install-packages.sh bench/packages.txt
	cmake --build build/release --parallel $(JOBS) --target zivu_bench
	build/release/zivu_bench

# Each reader of outside data under libFuzzer and the sanitizers, FUZZ_JOBS at a time for FUZZ_SECONDS each;
# FUZZ_KINDS picks some. What fails is left in build/fuzz/findings.
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 3
FUZZ_KINDS ?=
fuzz: packages
	@tools/install-packages.sh tests/fuzz/packages.txt
	cmake --preset fuzz -DZIVU_TOP_LAYER= --log-level=WARNING
	cmake --build build/fuzz --parallel $(JOBS) --target fuzz_targets
	tests/fuzz/run.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_KINDS)

format: packages
	git ls-files -co --exclude-standard '*.cpp' '*.h' | xargs -P $(JOBS) -n 20 clang-format -i

debug: packages
	cmake --preset debug -DZIVU_TOP_LAYER= --log-level=WARNING
	cmake --build build/debug --parallel $(JOBS)

release: packages
	cmake --preset release -DZIVU_TOP_LAYER= --log-level=WARNING
	cmake --build build/release --parallel $(JOBS) --target zivu

packages:
	@tools/install-packages.sh packages.txt

clean:
	rm -rf build
