#!/usr/bin/env bash
# Sharing server against nginx on the same machine, in one run (wrk, "Connection: close"):
# GET /api/wifi/info and GET /api/wifi/snapshot (5 000 records) side by side, then the rate of
# accepted changes on POST /api/wifi/mutate. Everything on 127.0.0.1. Results: bench/results/.
set -euo pipefail
cd "$(dirname "$0")/../.."

outil="${TALVOR_OUTIL_PARTAGE:-build/host/talvor-serveur-partage}"
for besoin in wrk nginx node; do
  command -v "$besoin" >/dev/null || { echo "$besoin absent : banc partage ignoré"; exit 1; }
done
[ -x "$outil" ] || { echo "$outil absent : construire d'abord (make build)"; exit 1; }

exec node bench/partage/banc.mjs "$outil"
