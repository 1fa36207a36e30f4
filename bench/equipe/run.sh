#!/usr/bin/env bash
# Team sharing with 10 000 records: the owner's page (Chromium, its own relay driven against the real
# headless sharing tool) and 5 collaborators' phones in Chromium, one slowed 4×. Relay main-thread
# time per cycle, change latency to the owner's table and to the other phones, sign-in time with
# the script PBKDF2. BANC_EQUIPE_CHANGEMENTS sets the number of changes (default 40).
# Report: bench/results/equipe.txt.
set -euo pipefail
cd "$(dirname "$0")/../.."
outil="${TALVOR_OUTIL_PARTAGE:-build/host/talvor-serveur-partage}"
[ -x "$outil" ] || { echo "$outil absent : construire d'abord (make build)"; exit 1; }
[ -f page/dist/index.html ] || npm run build >/dev/null
npx vite-node bench/equipe/banc.ts
