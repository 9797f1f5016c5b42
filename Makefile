# The two set-up commands: `make run` starts the game, `make test` runs every test.
# Both install the missing Debian packages first (scripts/packages.txt).
JOBS ?= $(shell nproc)
ARGS ?=
CTEST = ctest --preset $(1) -j $(JOBS) --no-tests=error

.PHONY: run test deps build-debug build-release build-asan bench fuzz check-levels clean

run: deps build-release
	./build/release/app/triotiles $(ARGS)

test: deps build-debug build-asan
	$(call CTEST,debug)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 $(call CTEST,asan)
	@if [ -d fuzz ]; then $(MAKE) --no-print-directory fuzz; fi
	@if [ -x build/debug/tools/levels/triotiles-levels ]; then $(MAKE) --no-print-directory check-levels; fi

deps:
	@./scripts/install-deps.sh

build-%:
	cmake --preset $* >/dev/null
	cmake --build --preset $* -j $(JOBS)

bench: deps build-release
	./build/release/bench/triotiles_bench $(ARGS)

fuzz: build-fuzz
	./scripts/run-fuzz.sh build/fuzz

check-levels:
	./build/debug/tools/levels/triotiles-levels check assets/levels

clean:
	rm -rf build
