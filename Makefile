# Set-up, build and run on a fresh Debian machine.
#   make chart     - install what is missing, build, run the chart program in build/data
#   make forecast  - the same for the forecast program
#   make natal     - cast a new chart in build/data (questions in the terminal)
#   make test      - install what is missing, build, run every test (also a sanitizer build)
#   make fresh-data - replace the user's conf.dta and geo.dta in build/data by the delivered ones
#   make install   - build and install (PREFIX=/usr/local; DESTDIR is honoured)
#   make deb       - build the Debian package build-deb/astro-package_*.deb (cpack -G DEB)
#   make deb-check - build it, then install it with dpkg, check it with lintian, remove it
#   make fuzz      - run every fuzz target for FUZZ_SECONDS seconds (600) in parallel

PACKAGES := cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
            libsdl2-dev libx11-dev libpng-dev zlib1g-dev libswe-dev swe-basic-data \
            libhowardhinnant-date-dev tzdata tmux xvfb xauth python3 \
            cups-client man-db groff dpkg-dev lintian desktop-file-utils \
            clang-14 libclang-rt-14-dev xdotool x11-apps librsvg2-bin
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 600
# The fuzz configuration: clang with libFuzzer, address and undefined-behaviour checks.
FUZZ_CONFIGURE := cmake -S . -B build-fuzz -G Ninja -DASTRO_FUZZ=ON -DASTRO_BENCHMARKS=OFF \
                  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
# Installing needs root: through sudo when make runs as an ordinary user.
SUDO := $(if $(filter 0,$(shell id -u)),,sudo)

PREFIX ?= /usr/local

.PHONY: deps build chart forecast natal test fresh-data fuzz fuzz-build install deb deb-check clean

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

build: deps
	cmake -S . -B build -G Ninja
	cmake --build build -j $(JOBS)

# Only what the chart program needs: the program and the data directory.
chart: deps
	cmake -S . -B build -G Ninja
	cmake --build build -j $(JOBS) --target chart data_set data_user_files
	cd build/data && ../bin/chart

forecast: build
	cd build/data && ../bin/forecast

natal: build
	cd build/data && ../bin/natal

fresh-data: build
	cmake --build build --target fresh_data

test: build
	ctest --test-dir build --output-on-failure -j $(JOBS) --timeout 300
	cmake -S . -B build-asan -G Ninja -DASTRO_SANITIZE=ON -DASTRO_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build build-asan -j $(JOBS)
	ctest --test-dir build-asan --output-on-failure -j $(JOBS) --timeout 300
	$(FUZZ_CONFIGURE)
	cmake --build build-fuzz -j $(JOBS)
	ctest --test-dir build-fuzz --output-on-failure -j $(JOBS) --timeout 120 -LE open

fuzz-build: deps
	$(FUZZ_CONFIGURE)
	cmake --build build-fuzz -j $(JOBS)

# New inputs collect in build-fuzz/fuzz/corpus, findings in build-fuzz/fuzz/findings.
fuzz: fuzz-build
	FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --test-dir build-fuzz --output-on-failure -j $(JOBS) \
	  --timeout $$(( $(FUZZ_SECONDS) + 300 )); status=$$?; \
	  cat build-fuzz/fuzz/summary/*.txt; exit $$status

install: deps
	cmake -S . -B build -G Ninja -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build build -j $(JOBS)
	cmake --install build

# The package is built for /usr, in a build directory of its own.
deb: deps
	cmake -S . -B build-deb -G Ninja -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_BUILD_TYPE=Release \
	      -DASTRO_BENCHMARKS=OFF
	cmake --build build-deb -j $(JOBS)
	cd build-deb && cpack -G DEB

deb-check: deb
	package/check_deb.sh build-deb/astro-package_*.deb

clean:
	rm -rf build build-asan build-deb build-fuzz
