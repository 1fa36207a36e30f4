#!/usr/bin/env bash
# Team sharing at 10 000 and 50 000 records: the owner's page (Chromium, its own relay driven against
# the real headless sharing tool) and 5 collaborators' phones in Chromium, one slowed 4×. Relay
# main-thread time per cycle with deltas and with the whole snapshot, change latency to the owner's
# table (beside its floor) and to the other phones, bytes an idle phone receives, sign-in time.
# BANC_EQUIPE_TAILLES sets the records per module (default 2000,10000), BANC_EQUIPE_CHANGEMENTS the
# changes per series (default 40), BANC_EQUIPE_REPOS_MS the idle while (default 60000).
# Report: bench/results/equipe.txt.
set -euo pipefail
cd "$(dirname "$0")/../.."
outil="${TALVOR_OUTIL_PARTAGE:-build/host/talvor-serveur-partage}"
[ -x "$outil" ] || { echo "$outil absent : construire d'abord (make build)"; exit 1; }
[ -f page/dist/index.html ] || npm run build >/dev/null
npx vite-node bench/equipe/banc.ts
