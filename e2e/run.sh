#!/usr/bin/env bash
# Runs the end-to-end suites under a virtual X server and a private D-Bus session.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p e2e/artifacts
export WEBKIT_DISABLE_COMPOSITING_MODE=1
if [ -n "$(ls e2e/*/*.e2e.ts e2e/*.e2e.ts 2>/dev/null)" ]; then
  xvfb-run -a -s "-screen 0 1440x1000x24" dbus-run-session -- npx vitest run --config e2e/vitest.config.ts
else
  echo "Aucun test de bout en bout."
fi
