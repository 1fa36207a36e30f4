#!/usr/bin/env bash
# Runs every benchmark (bench/*/run.sh) and prints each one's report; results go to bench/results/.
set -uo pipefail
cd "$(dirname "$0")/.."
mkdir -p bench/results
status=0
for b in bench/*/run.sh; do
  [ -f "$b" ] || continue
  echo "== $(dirname "$b")"
  bash "$b" || status=1
done
exit $status
