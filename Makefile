# Set-up, build and run on a fresh Debian machine.
#   make chart     - install what is missing, build, run the chart program in build/data
#   make forecast  - the same for the forecast program
#   make test      - install what is missing, build, run every test (also a sanitizer build)
#   make fresh-data - replace the user's conf.dta and geo.dta in build/data by the delivered ones
#   make fuzz      - run every fuzz target for FUZZ_SECONDS seconds (600) in parallel

PACKAGES := cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
            libsdl2-dev libpng-dev zlib1g-dev console-data libswe-dev tmux xvfb xauth \
            cups-client clang-14 libclang-rt-14-dev xdotool x11-apps
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 600
# The fuzz configuration: clang with libFuzzer, address and undefined-behaviour checks.
FUZZ_CONFIGURE := cmake -S . -B build-fuzz -G Ninja -DASTRO_FUZZ=ON -DASTRO_BENCHMARKS=OFF \
                  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
# Installing needs root: through sudo when make runs as an ordinary user.
SUDO := $(if $(filter 0,$(shell id -u)),,sudo)

.PHONY: deps build chart forecast test fresh-data fuzz fuzz-build clean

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

chart: build
	cd build/data && ../bin/chart

forecast: build
	cd build/data && ../bin/forecast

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

clean:
	rm -rf build build-asan build-fuzz
