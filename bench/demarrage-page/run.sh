#!/usr/bin/env bash
# Page boot to an interactive dashboard, 10 000 and 100 000 records (2 000 and 20 000 per module) against an
# empty store, and the heap once booted:
# in Debian's Chromium, then in the real desktop window when the program is built.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f page/dist/index.html ] || npm run build >/dev/null
npx vite-node bench/demarrage-page/mesure.ts
if [ -x build/host/talvor-velisa ]; then
  WEBKIT_DISABLE_COMPOSITING_MODE=1 xvfb-run -a -s "-screen 0 1440x1000x24" dbus-run-session -- \
    npx vite-node bench/demarrage-page/fenetre.ts 2> >(grep -v 'fd limit' >&2)
fi
