#!/usr/bin/env bash
# Data core: PBKDF2 in the web engine vs OpenSSL, and record saves / table read in IndexedDB.
set -euo pipefail
cd "$(dirname "$0")/../.."
npx vite-node bench/coeur/pilote.ts
