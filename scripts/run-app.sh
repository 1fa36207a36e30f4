#!/usr/bin/env bash
# Starts the desktop program; without a display it runs under a virtual X server and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
programme=build/host/talvor-velisa
if [ -z "${DISPLAY:-}" ]; then
  echo "Pas d'écran (DISPLAY vide) : TALVOR Velisa Pro démarre sous Xvfb, sans fenêtre visible."
  exec xvfb-run -a -s "-screen 0 1280x900x24" dbus-run-session -- "$programme" "$@"
fi
exec "$programme" "$@"
