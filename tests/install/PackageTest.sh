#!/usr/bin/env bash
# Builds the Debian package from the build into a temporary folder, as "make package" does, and
# checks it as a packager would: lintian finds no error and no warning, and the package carries
# what the desktop and the software centres need, but no type or menu database of its own (its
# triggers make those on the target).
# Usage: PackageTest.sh BUILD_DIR
set -euo pipefail

build=$1
tmp=$(mktemp -d)
trap 'rm -rf -- "$tmp"' EXIT
fail() {
  echo "FEHLER: $*" >&2
  exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1 || {
  cat "$tmp/cpack.log" >&2
  fail "Paket nicht gebaut"
}
deb=$(find "$tmp" -maxdepth 1 -name '*.deb')
[[ -n "$deb" ]] || fail "kein Paket"

# lintian's remark on running as root is no finding.
if ! lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1; then
  grep -v 'running with root privileges' "$tmp/lintian.log" >&2
  fail "lintian meldet Fehler oder Warnungen"
fi

dpkg-deb -c "$deb" | awk '{print $NF}' >"$tmp/contents"
for f in usr/share/doc/vostrel/copyright usr/share/doc/vostrel/changelog.gz \
  usr/share/metainfo/de.vostrel.vostrel.metainfo.xml usr/share/metainfo/de.vostrel.pondrik.metainfo.xml \
  usr/share/mime/packages/vostrel.xml usr/share/applications/vostrel.desktop; do
  grep -qx "./$f" "$tmp/contents" || fail "nicht im Paket: $f"
done
if grep -E '^\./usr/share/(mime/globs|mime/mime\.cache|applications/mimeinfo\.cache)$' \
  "$tmp/contents" >&2; then
  fail "Paket bringt eine Datenbank mit"
fi
[[ "$(dpkg-deb -f "$deb" Maintainer)" == *'<'*@*'>' ]] || fail "Maintainer ohne Adresse"
echo "Paket geprüft"
