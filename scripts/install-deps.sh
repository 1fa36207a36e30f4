#!/usr/bin/env bash
# Installs what the project needs on a Debian 12 machine: system packages (only the missing ones)
# and the page's npm packages from the committed lock file. Nothing else is downloaded.
set -euo pipefail
cd "$(dirname "$0")/.."

PAQUETS=(
  g++ cmake make pkg-config clang-format
  libgtk-3-dev libwebkit2gtk-4.1-dev libbrotli-dev nlohmann-json3-dev libgtest-dev libssl-dev
  curl openssl xvfb xauth dbus dbus-x11 webkit2gtk-driver chromium
  clang libclang-rt-14-dev
  nodejs npm
  wrk nginx-light hyperfine
  zbar-tools poppler-utils imagemagick qpdf
  python3-cryptography libreoffice-calc-nogui
  dpkg-dev lintian desktop-file-utils appstream librsvg2-bin man-db xdg-utils file x11-utils
)

sudo_si_besoin() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

manquants=()
for p in "${PAQUETS[@]}"; do
  # node/npm may come from outside Debian on a developer machine: only the commands matter.
  case "$p" in
    nodejs) command -v node >/dev/null && continue ;;
    npm) command -v npm >/dev/null && continue ;;
  esac
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    manquants+=("$p")
  fi
done

if [ "${#manquants[@]}" -gt 0 ]; then
  echo "Installation des paquets Debian manquants : ${manquants[*]}"
  sudo_si_besoin apt-get update -q
  sudo_si_besoin env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${manquants[@]}"
fi

# npm ci only when the lock changed since the last install (node_modules keeps a copy).
if [ ! -f node_modules/.package-lock.json ] || ! cmp -s package-lock.json node_modules/.talvor-lock; then
  npm ci --no-audit --no-fund
  cp package-lock.json node_modules/.talvor-lock
fi
