# The two set-up commands: `make run` starts the game, `make test` runs every test.
# Both install the missing Debian packages first (scripts/packages.txt).
JOBS ?= $(shell nproc)
ARGS ?=
BUILD = cmake --preset $(1) >/dev/null && cmake --build --preset $(1) -j $(JOBS)
CTEST = ctest --preset $(1) -j $(JOBS) --no-tests=error

.PHONY: package test-package check-install check-reproducible web web-run web-test run test deps build-debug build-release build-asan build-tsan test-tsan build-fuzz bench fuzz check-levels check-icons check-layers check-credits test-shuffled bench-smoke test-release cross-test clean

run: deps
	cmake --preset release >/dev/null && cmake --build --preset release -j $(JOBS) --target triotiles
	./build/release/app/triotiles $(ARGS)

# On eight cores or more, also the release build's tests and package, the arm64 cross build's
# and the browser build's: the two-core run has no time left for them.
test: deps check-layers check-credits build-debug build-asan
	$(call CTEST,debug)
	$(MAKE) --no-print-directory test-shuffled
	$(MAKE) --no-print-directory bench-smoke
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 $(call CTEST,asan)
	$(MAKE) --no-print-directory test-tsan
	$(MAKE) --no-print-directory check-levels
	$(MAKE) --no-print-directory check-icons
	$(MAKE) --no-print-directory check-install
	@if [ -d fuzz ]; then $(MAKE) --no-print-directory fuzz; fi
	@if [ "$$(nproc)" -ge 8 ]; then \
	  $(MAKE) --no-print-directory test-release && $(MAKE) --no-print-directory test-package && \
	  $(MAKE) --no-print-directory cross-test && $(MAKE) --no-print-directory web-test; \
	else \
	  echo "make test: skipped test-release, test-package, cross-test and web-test (they need 8 cores, this machine has $$(nproc))"; \
	fi

deps:
	@./scripts/install-deps.sh

build-debug:
	$(call BUILD,debug)

build-release:
	$(call BUILD,release)

# The tests of the release build, where developer logging is compiled out.
test-release: deps
	cmake --preset release >/dev/null && cmake --build --preset release -j $(JOBS) \
	  --target engine_tests framework_tests board_tests services_tests game_tests content_tests e2e_tests tools_tests
	$(call CTEST,release)

# The arm64 cross build (cmake/aarch64-linux-gnu.cmake) and every test under qemu-user. Installs
# the arm64 libraries, the cross compiler and the emulator first.
cross-test: deps
	@./scripts/install-deps.sh --arm64
	$(call BUILD,cross-arm64)
	$(call CTEST,cross-arm64)

# The Debian package (build/release/package/triotiles_VERSION_ARCH.deb), from the release build.
package: deps
	cmake --preset release >/dev/null && cmake --build --preset release -j $(JOBS) --target triotiles triotiles_man
	cd build/release && cpack --config CPackConfig.cmake -B package

# The package installed into a scratch root and its game run from there.
test-package: package
	./scripts/test-package.sh build/release

# `cmake --install` of the debug build into a scratch folder: the layout and both validators.
check-install: build-debug
	./scripts/check-install.sh build/debug

# Two release builds of the committed tree in two folders must give the same game binary.
check-reproducible: deps
	./scripts/check-reproducible.sh

build-asan:
	$(call BUILD,asan)

# Only the tests that cross threads (tests/CMakeLists.txt lists them), under ThreadSanitizer.
build-tsan:
	$(call BUILD,tsan)

test-tsan: build-tsan
	TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/tsan.supp" $(call CTEST,tsan)

# The fuzz build needs only its targets, built with clang.
build-fuzz:
	cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j $(JOBS) --target storage_fuzz remote_csv_fuzz remote_config_fuzz

bench: deps build-release
	./build/release/bench/triotiles_bench $(ARGS)

# Every benchmark once, briefly, in the debug build: a crash or a reported error fails.
bench-smoke: build-debug
	./scripts/bench-smoke.sh build/debug

fuzz: build-fuzz
	./scripts/run-fuzz.sh build/fuzz

# Every file under assets/ is credited in CREDITS.md.
check-credits:
	./scripts/check-credits.sh

# No file may include a layer above its own.
check-layers:
	./scripts/check-layers.sh

# Each test executable once more as one process, its cases shuffled.
test-shuffled: build-debug
	./scripts/run-shuffled.sh build/debug

check-levels: build-debug
	./build/debug/tools/levels/triotiles-levels check assets/levels

# Every pair of icons within a tile set must be told apart at a glance (colour or silhouette).
check-icons: build-debug
	./build/debug/tools/art/triotiles-icons check assets

# The game in the browser, into build/web (scripts/build-web.sh: installs Debian's emscripten and
# builds the SDL family from Debian's sources once, into build/web-deps).
web:
	@./scripts/build-web.sh

# Serves build/web on http://127.0.0.1:8080 as a host must (web/serve.py).
web-run: web
	python3 web/serve.py build/web --port 8080

# The page played in Debian's chromium, headless (web/test/web-test.js).
web-test: deps
	@./scripts/web-test.sh

clean:
	rm -rf build
