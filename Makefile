# Entry points for building, testing, benchmarking and playing.
BUILD_DIR := build
ASAN_DIR := build-asan
JOBS := $(shell nproc)

.PHONY: build test test-asan test-asan-unit bench play package clean deps

deps:
	scripts/install-deps

build: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
	  cmake -G Ninja -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo; \
	fi
	cmake --build $(BUILD_DIR) -j$(JOBS)

# Drawing tests need a display: without one they run inside a virtual X server.
XVFB := xvfb-run -a -s "-screen 0 1080x1920x24"
WITH_DISPLAY := $(if $(DISPLAY),,$(XVFB))
CTEST = ctest --test-dir $(1) --output-on-failure -j$(JOBS)

test: build
	@$(WITH_DISPLAY) $(call CTEST,$(BUILD_DIR))

# The suite built with AddressSanitizer and UndefinedBehaviorSanitizer, in its own build
# directory. The runtime options (with the leak suppressions for third-party libraries)
# come from the build directory's sanitizer.env, which CTest also gives every test.
# $(1): the targets to build, $(2): which tests to run (ctest arguments).
define SANITIZED
	cmake -G Ninja -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRW_SANITIZE=ON
	@set -a && . $(ASAN_DIR)/sanitizer.env && set +a && \
	  cmake --build $(ASAN_DIR) -j$(JOBS) --target $(1) && \
	  $(WITH_DISPLAY) $(call CTEST,$(ASAN_DIR)) $(2)
endef

# Every test, the scenario runs of the sanitized game binary included.
test-asan: deps
	$(call SANITIZED,all,)

# Only the unit tests of the engine, the game and the command line (the shorter build).
test-asan-unit: deps
	$(call SANITIZED,rw-tests,-L unit)

bench: build
	@$(WITH_DISPLAY) $(BUILD_DIR)/rw-bench

# With a built railwind-server, a local one on loopback serves the scores.
play: build
	BUILD_DIR=$(BUILD_DIR) scripts/play

# The Debian package railwind-rush, built from $(BUILD_DIR) into $(BUILD_DIR)/package/.
package: build
	scripts/package $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR)
