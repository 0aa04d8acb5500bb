# Entry points for building, testing, benchmarking and playing.
BUILD_DIR := build
JOBS := $(shell nproc)

.PHONY: build test bench play clean deps

deps:
	scripts/install-deps

build: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
	  cmake -G Ninja -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo; \
	fi
	cmake --build $(BUILD_DIR)

# Drawing tests need a display: without one they run inside a virtual X server.
XVFB := xvfb-run -a -s "-screen 0 1080x1920x24"

test: build
	@if [ -z "$$DISPLAY" ]; then \
	  $(XVFB) ctest --test-dir $(BUILD_DIR) --output-on-failure -j$(JOBS); \
	else \
	  ctest --test-dir $(BUILD_DIR) --output-on-failure -j$(JOBS); \
	fi

bench: build
	@if [ -z "$$DISPLAY" ]; then $(XVFB) $(BUILD_DIR)/rw-bench; else $(BUILD_DIR)/rw-bench; fi

# With a built railwind-server, a local one on loopback serves the scores.
play: build
	BUILD_DIR=$(BUILD_DIR) scripts/play

clean:
	rm -rf $(BUILD_DIR)
