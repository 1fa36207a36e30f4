#!/usr/bin/env bash
# Data core: PBKDF2 in the web engine vs OpenSSL's, record saves and a whole-table read in
# IndexedDB — in headless Chromium, then in the desktop window (WebKitGTK) when it is built.
# COEUR_FICHES sets the number of records (default 10000). Reports go to bench/results/coeur-*.txt.
set -euo pipefail
cd "$(dirname "$0")/../.."
npx vite-node bench/coeur/chromium.ts
if [ -x build/host/talvor-velisa ] && command -v WebKitWebDriver >/dev/null; then
  WEBKIT_DISABLE_COMPOSITING_MODE=1 xvfb-run -a -s "-screen 0 1440x1000x24" dbus-run-session -- \
    npx vite-node bench/coeur/fenetre.ts 2> >(grep -v '^dbus-daemon\|SpiRegistry' >&2)
else
  echo "Fenêtre de bureau non construite : mesure WebKitGTK ignorée."
fi
