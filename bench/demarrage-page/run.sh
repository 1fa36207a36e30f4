#!/usr/bin/env bash
# Page boot to an interactive dashboard in Chromium: 10 000 records (2 000 per module) against an empty store.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f page/dist/index.html ] || npm run build >/dev/null
npx vite-node bench/demarrage-page/mesure.ts
