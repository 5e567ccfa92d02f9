# The commands of the README. Each first installs the packages that it lacks.

JOBS ?= $(shell nproc)
CTEST = ctest --parallel $(JOBS) --output-on-failure --no-tests=error
SOURCES = $(shell git ls-files '*.h' '*.cpp')

.PHONY: build test sanitize format check-format clean packages all-packages

build: packages
	cmake --preset release
	cmake --build build/release --parallel $(JOBS)

test: build
	$(CTEST) --test-dir build/release

# The same tests under AddressSanitizer and UBSan.
sanitize: packages
	cmake --preset sanitize
	cmake --build build/sanitize --parallel $(JOBS)
	$(CTEST) --test-dir build/sanitize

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
