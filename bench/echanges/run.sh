#!/usr/bin/env bash
# Encrypted backup (export and restore) of 10 000 records and CSV export and import of 10 000
# members in headless Chromium, against Python (cryptography, json, csv) over the same bytes; the
# page's main-thread long tasks during each. ECHANGES_TOURS sets the runs (default 5).
# Result: bench/results/echanges.txt.
set -euo pipefail
cd "$(dirname "$0")/../.."
python3 -c 'import cryptography' 2>/dev/null || { echo "python3-cryptography absent : banc echanges ignoré"; exit 1; }
npx vite-node bench/echanges/pilote.ts
