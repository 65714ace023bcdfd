# The README's two commands: `make run` and `make test`. Both install what is missing first.
BUILD   ?= build
RELEASE ?= build-release
CMAKE_FLAGS ?=
PREFIX  ?= /usr/local
# The folder make was called from (make -C changes to the repository first): relative
# file names in ARGS mean files there.
CALLER_DIR := $(or $(PWD),$(CURDIR))

PACKAGES := g++ cmake ninja-build ccache pkg-config clang-format \
	qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools \
	libqscintilla2-qt6-dev qt6-webengine-dev libgl-dev libssl-dev \
	libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth fonts-dejavu-core poppler-utils python3 openssl tidy ripgrep python3-doc \
	qt6-translations-l10n libqt6svg6 desktop-file-utils librsvg2-bin

# Headless runs: no display, no GPU, and Chromium's sandbox does not work as root.
HEADLESS := QT_QPA_PLATFORM=offscreen QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu" \
	QTWEBENGINE_DISABLE_SANDBOX=1

.PHONY: deps configure build run install test bench screenshot format clean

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

test: build
	cd $(BUILD) && $(HEADLESS) ctest --output-on-failure -j2 --timeout 300

bench: deps
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLEX_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(RELEASE)
	$(HEADLESS) ./bench/run.sh $(RELEASE) $(FIGURE)

screenshot: build
	./tools/screenshot.sh $(BUILD)/Quillex docs/mainwindow.png $(CURDIR)/help/en/60.html

format:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(RELEASE)
