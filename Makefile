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

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j$(JOBS)

bench: build
	$(BUILD_DIR)/rw-bench

play: build
	$(BUILD_DIR)/railwind-rush

clean:
	rm -rf $(BUILD_DIR)
