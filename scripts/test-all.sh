#!/usr/bin/env bash
# Every suite, in order: host unit tests (plain and sanitized), page unit tests, end-to-end, then
# the Debian package (built, checked, installed, started, removed).
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== Tests C++ (ctest)"
ctest --test-dir build --output-on-failure -j2

echo "== Tests C++ sous AddressSanitizer/UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTALVOR_SANITIZE=ON -DTALVOR_WINDOW=OFF >/dev/null
cmake --build build-asan -j2
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j2

echo "== Tests de la page (Vitest)"
npx vitest run

if [ -f e2e/run.sh ]; then
  echo "== Tests de bout en bout"
  bash e2e/run.sh
fi

echo "== Paquet Debian"
bash scripts/test-package.sh
