# Two entry points: `make play` and `make test`. Both install what they need first.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/asan

.PHONY: play test deps release build-test bench clean

deps:
	bash scripts/install-deps

release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAPLINE_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)

play: release
	bash scripts/play $(RELEASE_DIR)/app/tapline

build-test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAPLINE_SANITIZE=ON -DTAPLINE_BENCH=OFF
	cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

bench: release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target engine_bench battle_bench
	$(RELEASE_DIR)/bench/engine_bench
	$(RELEASE_DIR)/bench/battle_bench

clean:
	rm -rf build
