#!/usr/bin/env bash
# A phone's sign-in: the PIN and password hashes on a plain-HTTP page in Chromium, the page's path now
# against the script path it had, CPU slowed 4×. CONNEXION_TOURS (default 5), CONNEXION_ITERATIONS
# (default 600000). Result: bench/results/connexion.txt.
set -euo pipefail
cd "$(dirname "$0")/../.."
npx vite-node bench/connexion/pilote.ts
