#!/usr/bin/env bash
# Module screen with 10 000 records: keystroke in the search box and sort click, each to the painted list,
# against a bare React search box as reference. Result: bench/results/recherche-module.txt.
set -euo pipefail
cd "$(dirname "$0")/../.."
npx vite-node bench/recherche-module/pilote.ts
