#!/usr/bin/env bash
# Module screen with 1 000, 10 000 and 100 000 records (MODULE_FICHES=n,n,... to choose): opening, keystroke
# in the search box and sort click, each to the painted list, beside a bare React search box measured in the
# same run; heap kept per size. Result: bench/results/recherche-module.txt.
set -euo pipefail
cd "$(dirname "$0")/../.."
npx vite-node bench/recherche-module/pilote.ts
