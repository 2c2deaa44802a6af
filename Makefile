# Everyday commands; every target installs what is missing first.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 15
RUN_DIR ?= run

.PHONY: deps build test test-normal test-asan fuzz bench run run-pondrik install package clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

test: test-normal test-asan fuzz

test-normal: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVOSTREL_SANITIZE=ON -DVOSTREL_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVOSTREL_FUZZ=ON -DVOSTREL_APPS=OFF -DVOSTREL_TESTS=OFF -DVOSTREL_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	scripts/run-benchmarks $(BUILD)

# Vostrel reads Vostrel.ini from its working folder; the shipped one is copied there once, so a
# teacher's saved settings are kept. Absolute paths, so RUN_DIR and BUILD may be any folders.
run: build
	mkdir -p "$(RUN_DIR)"
	test -e "$(RUN_DIR)/Vostrel.ini" || cp Vostrel.ini "$(RUN_DIR)/Vostrel.ini"
	cd "$(RUN_DIR)" && "$(abspath $(BUILD))/app/vostrel/Vostrel"

run-pondrik: build
	"$(abspath $(BUILD))/app/pondrik/Pondrik"

# PREFIX for a private installation, e.g. make install PREFIX=$$HOME/.local
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"

# A Debian package of both programs, in $(BUILD).
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
