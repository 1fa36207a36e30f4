#!/usr/bin/env bash
# Builds the Debian package of the desktop program from the built host (build/host/talvor-velisa,
# which already holds the page): the program, its desktop entry, icons drawn from the page's own
# SVG, the AppStream metainfo, the manual page and the package documents. Dependencies come from
# the binary itself (dpkg-shlibdeps). Prints the package's path on its last line.
set -euo pipefail
cd "$(dirname "$0")/.."
umask 022

ID=com.talvor.velisa
PROGRAMME=build/host/talvor-velisa
SOURCES=packaging
SORTIE=build/paquet
RACINE="$SORTIE/racine"
# The sizes desktops ask the icon theme for (menus, docks, task switchers, software centres).
TAILLES_ICONES=(16 22 24 32 48 64 128 256 512)

[ -x "$PROGRAMME" ] || { echo "build-package : $PROGRAMME manque (make host d'abord)" >&2; exit 1; }

# The version is the project's; the package's changelog must announce that very version, and its
# date is the release date shown by the metainfo and the manual page.
VERSION=$(sed -n 's/^project(talvor_velisa VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
VERSION_JOURNAL=$(dpkg-parsechangelog -l "$SOURCES/debian/changelog" -S Version)
if [ "$VERSION" != "$VERSION_JOURNAL" ]; then
  echo "build-package : le projet est en $VERSION mais packaging/debian/changelog annonce $VERSION_JOURNAL" >&2
  exit 1
fi
DATE_VERSION=$(date -u -d "$(dpkg-parsechangelog -l "$SOURCES/debian/changelog" -S Date)" +%Y-%m-%d)
ARCH=$(dpkg --print-architecture)
PAQUET="$SORTIE/talvor-velisa_${VERSION}_${ARCH}.deb"

rm -rf "$SORTIE"
mkdir -p "$RACINE/DEBIAN"

# The program, stripped as Debian's own packages are (the symbols would triple its size).
install -D -m 0755 "$PROGRAMME" "$RACINE/usr/bin/talvor-velisa"
strip --remove-section=.comment --remove-section=.note "$RACINE/usr/bin/talvor-velisa"

install -D -m 0644 "$SOURCES/$ID.desktop" "$RACINE/usr/share/applications/$ID.desktop"

remplir() {  # template → file, with the version and its date
  sed -e "s/@VERSION@/$VERSION/g" -e "s/@DATE@/$DATE_VERSION/g" "$1"
}
mkdir -p "$RACINE/usr/share/metainfo"
remplir "$SOURCES/$ID.metainfo.xml" >"$RACINE/usr/share/metainfo/$ID.metainfo.xml"

# Icons: the page's own drawing, as SVG and rendered at each size.
ICONE=page/assets/favicon.svg
install -D -m 0644 "$ICONE" "$RACINE/usr/share/icons/hicolor/scalable/apps/$ID.svg"
for t in "${TAILLES_ICONES[@]}"; do
  mkdir -p "$RACINE/usr/share/icons/hicolor/${t}x${t}/apps"
  rsvg-convert --width "$t" --height "$t" --format png -o "$RACINE/usr/share/icons/hicolor/${t}x${t}/apps/$ID.png" "$ICONE"
done

mkdir -p "$RACINE/usr/share/man/man1" "$RACINE/usr/share/doc/talvor-velisa"
remplir "$SOURCES/talvor-velisa.1" | gzip -9n >"$RACINE/usr/share/man/man1/talvor-velisa.1.gz"
install -m 0644 "$SOURCES/debian/copyright" "$RACINE/usr/share/doc/talvor-velisa/copyright"
gzip -9n <"$SOURCES/debian/changelog" >"$RACINE/usr/share/doc/talvor-velisa/changelog.gz"

# Library dependencies read from the binary. dpkg-shlibdeps wants a debian/control beside it.
mkdir -p "$SORTIE/shlibs/debian"
printf 'Source: talvor-velisa\n\nPackage: talvor-velisa\nArchitecture: any\n' >"$SORTIE/shlibs/debian/control"
SHLIBS=$(cd "$SORTIE/shlibs" && dpkg-shlibdeps -O "$OLDPWD/$RACINE/usr/bin/talvor-velisa" | sed -n 's/^shlibs:Depends=//p')
[ -n "$SHLIBS" ] || { echo "build-package : dpkg-shlibdeps n'a trouvé aucune dépendance" >&2; exit 1; }

find "$RACINE" -type d -exec chmod 0755 {} +
find "$RACINE/usr" -type f -exec chmod 0644 {} +
chmod 0755 "$RACINE/usr/bin/talvor-velisa"

TAILLE=$(du -sk --exclude=DEBIAN "$RACINE" | cut -f1)
sed -e "s/@VERSION@/$VERSION/" -e "s/@ARCH@/$ARCH/" -e "s/@INSTALLED_SIZE@/$TAILLE/" -e "s/@SHLIBS@/$SHLIBS/" \
  "$SOURCES/debian/control.in" >"$RACINE/DEBIAN/control"
(cd "$RACINE" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$RACINE/DEBIAN/md5sums"
chmod 0644 "$RACINE/DEBIAN/control" "$RACINE/DEBIAN/md5sums"

dpkg-deb --root-owner-group -Zxz --build "$RACINE" "$PAQUET" >/dev/null
echo "$PAQUET"
