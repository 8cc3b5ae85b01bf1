# The two set-up commands: `make run` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
BUILD ?= build/release
ASAN_BUILD ?= build/asan
TSAN_BUILD ?= build/tsan
ARM64_BUILD ?= build/arm64
# The test executables `make test-arm64` builds and runs under qemu (empty: all of them, and
# the game and the map server that tests start).
ARM64_TESTS ?=
# The test executables that run threads (workers, the audio callback, servers), built and run
# under the thread sanitizer by `make tsan-test`. Append the ones that add threads.
TSAN_TESTS ?= test_sdk test_sound test_render test_app_audio test_drive test_ads test_devserver test_picture test_prefs
ARGS ?=
# clang: GCC 12 destroys temporaries inside co_await expressions twice, which breaks routines.
CMAKE_FLAGS ?= -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ $(LAUNCHER)
# ccache, where installed, shares compiled objects between build folders and work trees.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

space := $(subst x, ,x)

.PHONY: deps build run test asan-test tsan-test test-arm64 bench fuzz format check-format clean

deps:
	@bash scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/apps/lustre-blocks $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# A Debian package of the release build: $(BUILD)/package/lustre-blocks_VERSION_ARCH.deb.
package: build
	cmake --build $(BUILD) -j $(JOBS) --target lb_package_files
	cd $(BUILD) && cpack -G DEB

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DLB_SANITIZE=ON -DLB_BENCH=OFF

asan-test: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

$(TSAN_BUILD)/build.ninja:
	cmake -S . -B $(TSAN_BUILD) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLB_TSAN=ON -DLB_BENCH=OFF

# Only the listed executables (and the game and the map server, which tests start) are built; ctest picks
# their tests by label.
tsan-test: deps $(TSAN_BUILD)/build.ninja
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(TSAN_TESTS) lustre-blocks lustre-devserver
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/scripts/tsan.supp" \
	  ctest --test-dir $(TSAN_BUILD) --output-on-failure -j $(JOBS) \
	  -L '^($(subst $(space),|,$(strip $(TSAN_TESTS))))$$'

# Cross-builds for 64-bit ARM (clang, lld, Debian's arm64 packages) and runs the tests under
# qemu-aarch64-static; ARM64_TESTS="test_engine test_board" keeps to those executables.
test-arm64:
	@bash scripts/install-deps.sh --arm64
	@[ -f $(ARM64_BUILD)/build.ninja ] || cmake -S . -B $(ARM64_BUILD) -G Ninja $(LAUNCHER) \
	  -DCMAKE_BUILD_TYPE=Release -DLB_BENCH=OFF -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/aarch64-linux-gnu.cmake
	cmake --build $(ARM64_BUILD) -j $(JOBS) $(if $(strip $(ARM64_TESTS)),--target $(ARM64_TESTS))
	ctest --test-dir $(ARM64_BUILD) --output-on-failure -j $(JOBS) \
	  $(if $(strip $(ARM64_TESTS)),-L '^($(subst $(space),|,$(strip $(ARM64_TESTS))))$$')

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

check-format:
	@bash scripts/check-format.sh

clean:
	rm -rf build
