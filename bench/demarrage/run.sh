#!/usr/bin/env bash
# Start-up time (launch → the page's first painted screen) and peak memory (the program and its
# WebKit processes) of talvor-velisa, side by side with WebKitGTK's MiniBrowser opening the same
# built page from a local server on 127.0.0.1. Medians of several runs and the ratio.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -x build/host/talvor-velisa ] || { echo "build/host/talvor-velisa manquant : lancez « make » d'abord." >&2; exit 1; }
export WEBKIT_DISABLE_COMPOSITING_MODE=1
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1440x1000x24" dbus-run-session -- node bench/demarrage/banc.mjs "$@"
fi
exec dbus-run-session -- node bench/demarrage/banc.mjs "$@"
