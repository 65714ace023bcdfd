# The README's two commands: `make run` and `make test`. Both install what is missing first.
BUILD   ?= build
RELEASE ?= build-release
FUZZ    ?= build-fuzz
CMAKE_FLAGS ?=
PREFIX  ?= /usr/local
# The folder make was called from (make -C changes to the repository first): relative
# file names in ARGS mean files there.
CALLER_DIR := $(or $(PWD),$(CURDIR))

PACKAGES := g++ cmake ninja-build ccache pkg-config clang-format \
	qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools \
	libqscintilla2-qt6-dev qt6-webengine-dev libgl-dev libssl-dev \
	libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth fonts-dejavu-core poppler-utils python3 openssl tidy ripgrep python3-doc \
	qt6-translations-l10n libqt6svg6 desktop-file-utils librsvg2-bin \
	clang libclang-rt-14-dev

# Headless runs: no display, no GPU, and Chromium's sandbox does not work as root.
HEADLESS := QT_QPA_PLATFORM=offscreen QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu" \
	QTWEBENGINE_DISABLE_SANDBOX=1

# make test SANITIZE=1: the whole suite built with address and undefined-behaviour checks in
# a tree of its own; any report fails the test that caused it. Leaks that Qt and the engine
# leave at exit are listed, each with its reason, in tools/lsan.supp.
ifeq ($(SANITIZE),1)
BUILD := build-asan
# Optimised less and with line tables only: the checked build compiles in far less time, and
# its reports still name file and line.
CMAKE_FLAGS += -DQUILLEX_SANITIZE=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
# Chromium inside libQt6WebEngineCore frees some objects through a base of another size; the
# engine is not built here, so that check is off (new_delete_type_mismatch=0).
HEADLESS += ASAN_OPTIONS=detect_leaks=1:new_delete_type_mismatch=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
endif

# Seconds of a long fuzz run (make fuzz).
FUZZ_TIME ?= 600

.PHONY: deps configure build run install test fuzz-build fuzz bench screenshot format clean

deps:
	@./tools/ensure-packages.sh $(PACKAGES)

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD)

run: build
	cd "$(CALLER_DIR)" && "$(abspath $(BUILD))/Quillex" $(ARGS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The fuzz targets of the text tools: clang with libFuzzer, a tree of their own.
$(FUZZ)/build.ninja: | deps
	cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLEX_FUZZ=ON \
		-DCMAKE_CXX_COMPILER=clang++

fuzz-build: deps $(FUZZ)/build.ninja
	cmake --build $(FUZZ)

# The suite, then a short run of every fuzz target on its seed corpus.
test: build fuzz-build
	cd $(BUILD) && $(HEADLESS) ctest --output-on-failure -j2 --timeout 300
	cd $(FUZZ) && ctest --output-on-failure -j2 --timeout 120

# A long run of one fuzz target: make fuzz TARGET=html_check [FUZZ_TIME=seconds]. New inputs
# go to $(FUZZ)/runs/TARGET, crashes to $(FUZZ)/crashes/TARGET/.
fuzz: fuzz-build
	@test -n "$(TARGET)" || { echo "TARGET=<name> is needed: one of $$(ls fuzz/corpus)"; exit 1; }
	mkdir -p $(FUZZ)/runs/$(TARGET) $(FUZZ)/crashes/$(TARGET)
	$(FUZZ)/fuzz_$(TARGET) -max_total_time=$(FUZZ_TIME) -timeout=10 -rss_limit_mb=4096 \
		-artifact_prefix=$(FUZZ)/crashes/$(TARGET)/ $(FUZZ)/runs/$(TARGET) fuzz/corpus/$(TARGET)

bench: deps
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLEX_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(RELEASE)
	$(HEADLESS) ./bench/run.sh $(RELEASE) $(FIGURE)

screenshot: build
	./tools/screenshot.sh $(BUILD)/Quillex docs/mainwindow.png $(CURDIR)/help/en/60.html

format:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(RELEASE) $(FUZZ) build-asan
