#!/usr/bin/env bash
# The Debian package: built, checked by Debian's own tools (lintian, desktop-file-validate,
# appstreamcli), installed on this machine, its program started to the dashboard, purged, and the
# user's data found again after a reinstall. Installing needs root (CI runs as root); otherwise the
# package is unpacked into a scratch root and its program run from there.
# TALVOR_CAPTURE=<file> also writes the dashboard screenshot the metainfo shows
# (packaging/captures/tableau-de-bord.png is made that way).
set -euo pipefail
cd "$(dirname "$0")/.."
export WEBKIT_DISABLE_COMPOSITING_MODE=1

PAQUET=$(bash scripts/build-package.sh | tail -n 1)
echo "Paquet : $PAQUET"

echo "-- lintian"
# Errors fail the build; warnings are shown. The page's libraries are inside the binary, and a
# publisher's own package carries no source package.
lintian --fail-on error --tag-display-limit 0 "$PAQUET"

echo "-- desktop-file-validate, appstreamcli"
EXTRAIT=$(mktemp -d)
DONNEES=$(mktemp -d)
trap 'rm -rf "$EXTRAIT" "$DONNEES"' EXIT
dpkg-deb -x "$PAQUET" "$EXTRAIT"
desktop-file-validate "$EXTRAIT/usr/share/applications/com.talvor.velisa.desktop"
appstreamcli validate --no-net --pedantic "$EXTRAIT/usr/share/metainfo/com.talvor.velisa.metainfo.xml"
for t in 16 22 24 32 48 64 128 256 512; do
  taille=$(identify -format '%wx%h' "$EXTRAIT/usr/share/icons/hicolor/${t}x${t}/apps/com.talvor.velisa.png")
  [ "$taille" = "${t}x${t}" ] || { echo "icône ${t}x${t} : $taille" >&2; exit 1; }
done
man -l "$EXTRAIT/usr/share/man/man1/talvor-velisa.1.gz" >/dev/null
# The dependencies read from the binary, not a hand-made list.
dpkg-deb -f "$PAQUET" Depends | grep -q 'libwebkit2gtk-4.1-0 (>='

fenetre() {  # step of packaging/essais/paquet.e2e.ts, under a virtual X server
  TALVOR_PAQUET_ETAPE="$1" TALVOR_ESSAI_DOSSIER="$DONNEES" TALVOR_PROGRAMME="$PROGRAMME" \
    xvfb-run -a -s "-screen 0 1440x1000x24" dbus-run-session -- \
    npx vitest run --config packaging/essais/vitest.config.ts
}
apt_root() {
  DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=600 "$@" >/dev/null
}
DONNEES_PAGE="$DONNEES/local/com.talvor.velisa"

if [ "$(id -u)" -eq 0 ]; then
  echo "-- installation, premier démarrage, purge, réinstallation"
  PROGRAMME=/usr/bin/talvor-velisa
  apt_root install --reinstall "./$PAQUET"
  fenetre premier
  apt_root purge talvor-velisa
  [ ! -e "$PROGRAMME" ] || { echo "$PROGRAMME reste après la purge" >&2; exit 1; }
  [ -n "$(ls -A "$DONNEES_PAGE" 2>/dev/null)" ] || { echo "données perdues à la purge : $DONNEES_PAGE" >&2; exit 1; }
  apt_root install "./$PAQUET"
  fenetre retour
  apt_root purge talvor-velisa
  [ -n "$(ls -A "$DONNEES_PAGE" 2>/dev/null)" ] || { echo "données perdues à la purge : $DONNEES_PAGE" >&2; exit 1; }
else
  echo "-- pas root : le paquet est déballé dans une racine d'essai"
  PROGRAMME="$EXTRAIT/usr/bin/talvor-velisa"
  fenetre premier
  fenetre retour
fi
echo "Paquet vérifié."
