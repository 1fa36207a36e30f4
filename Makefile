# make run: install what is missing, build, start the desktop program.
# make test: install what is missing, build, run every suite.
# make package: the Debian package of the desktop program (build/paquet/).
.PHONY: all deps page host build run test package bench fuzz clean

all: build

deps:
	@bash scripts/install-deps.sh

page: deps
	npm run build

host: page
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
	cmake --build build -j2

build: host

run: build
	@bash scripts/run-app.sh

test: build
	@bash scripts/test-all.sh

package: build
	@bash scripts/build-package.sh

bench: build
	@bash bench/run.sh

fuzz: deps
	@bash scripts/fuzz.sh

clean:
	rm -rf build build-asan build-fuzz page/dist
