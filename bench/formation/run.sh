#!/usr/bin/env bash
# Training and help: the help guide and a module certificate to PDF bytes beside a 1 000-record list,
# then an update manifest's Ed25519 validation in the engine against OpenSSL (Python cryptography loop,
# openssl speed, one openssl pkeyutl per check) over the same bytes. FORMATION_TOURS sets the runs
# (default 7). Result: bench/results/formation.txt and the two PDFs.
set -euo pipefail
cd "$(dirname "$0")/../.."
python3 -c 'import cryptography' 2>/dev/null || { echo "python3-cryptography absent : banc formation ignoré"; exit 1; }
npx vite-node bench/formation/pilote.ts
