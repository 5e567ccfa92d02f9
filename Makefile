# The commands of the README. Each first installs the packages that it lacks.

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 600
CTEST = ctest --parallel $(JOBS) --output-on-failure --no-tests=error
SOURCES = $(shell git ls-files '*.h' '*.cpp')

# $(call compile,PRESET[,TARGETS])
compile = cmake --preset $(1) >/dev/null && \
  cmake --build build/$(1) --parallel $(JOBS) $(if $(2),--target $(2))

.PHONY: build test demo sanitize bench fuzz windows lint format check-format clean
.PHONY: packages all-packages

build: packages
	$(call compile,release,trpt-host sample_packages)

test: packages
	$(call compile,release)
	$(CTEST) --test-dir build/release

demo: build
	@cd build/release/sample && ../trpt-host --tender tender.vzk9 --limit limit.vzk9 \
	  --bid bid1.fjx9 --bid bid2.fjx9 --bid bid3.fjx9 --view bidders

# The same tests under AddressSanitizer and UBSan.
sanitize: packages
	$(call compile,sanitize)
	$(CTEST) --test-dir build/sanitize

bench: all-packages
	$(call compile,release,trpt-host bench-files bench-scaling)
	bench/whole-road build/release
	build/release/bench-scaling

fuzz: all-packages
	$(call compile,fuzz,fuzzers)
	fuzz/run build/fuzz $(FUZZ_SECONDS)

# Compiles the plug-in for its real target, 32-bit Windows.
windows: all-packages
	$(call compile,windows)

lint: all-packages
	cmake --preset release >/dev/null
	run-clang-tidy-19 -quiet -j $(JOBS) -p build/release '^$(CURDIR)/(src|standin|sample)/.*\.cpp'

format: all-packages
	@clang-format-19 -i $(SOURCES)

check-format: all-packages
	@clang-format-19 --dry-run --Werror $(SOURCES)

clean:
	rm -rf build

packages:
	@tools/install-packages

all-packages:
	@tools/install-packages --all
