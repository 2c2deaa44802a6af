#!/usr/bin/env bash
# Installs the build into a temporary prefix as a teacher would, and checks what the desktop gets:
# the files, valid menu entries, a working type for model files, the launcher's folder and
# arguments, and that the installed Vostrel starts and opens a model named on its command line.
# Usage: InstallTest.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=$1
source=$2
tmp=$(mktemp -d)
trap 'rm -rf -- "$tmp"' EXIT
prefix="$tmp/Präfix mit Leerzeichen"
fail() {
  echo "FEHLER: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/Vostrel bin/Pondrik bin/vostrel-start share/vostrel/Vostrel.ini \
  share/applications/vostrel.desktop share/applications/pondrik.desktop \
  share/mime/packages/vostrel.xml share/icons/hicolor/scalable/apps/vostrel.svg \
  share/icons/hicolor/scalable/apps/pondrik.svg share/doc/vostrel/handbuch/index.html \
  share/doc/pondrik/handbuch/index.html \
  share/icons/hicolor/scalable/mimetypes/application-x-vostrel-zgr.svg; do
  [[ -e "$prefix/$f" ]] || fail "nicht installiert: $f"
done
[[ -x "$prefix/bin/vostrel-start" ]] || fail "Starter nicht ausführbar"
cmp -s "$prefix/share/vostrel/Vostrel.ini" "$source/Vostrel.ini" || fail "Vostrel.ini weicht ab"

# Menu entries: valid, in German, and the model type handed to the launcher.
desktop-file-validate "$prefix/share/applications/vostrel.desktop" \
  "$prefix/share/applications/pondrik.desktop"
grep -qx 'Exec=vostrel-start %f' "$prefix/share/applications/vostrel.desktop" ||
  fail "Vostrel-Eintrag startet nicht den Starter"
grep -qx 'MimeType=application/x-vostrel-zgr;' "$prefix/share/applications/vostrel.desktop" ||
  fail "Vostrel-Eintrag nennt den Modelltyp nicht"
grep -q '^Categories=Education;' "$prefix/share/applications/pondrik.desktop" ||
  fail "Pondrik steht nicht unter Bildung"

# The type definition compiles, and *.zgr names it.
XDG_DATA_DIRS="$prefix/share" update-mime-database "$prefix/share/mime" 2>"$tmp/mime.err" || {
  cat "$tmp/mime.err" >&2
  fail "MIME-Datei abgelehnt"
}
[[ ! -s "$tmp/mime.err" ]] || {
  cat "$tmp/mime.err" >&2
  fail "MIME-Datei mit Warnungen"
}
grep -qx 'application/x-vostrel-zgr:\*\.zgr' "$prefix/share/mime/globs" ||
  fail "*.zgr ist nicht dem Modelltyp zugeordnet"
grep -q 'Vostrel-Zeigermodell' "$prefix/share/mime/application/x-vostrel-zgr.xml" ||
  fail "deutsche Beschreibung des Modelltyps fehlt"

# The installed programs answer without a display.
"$prefix/bin/Vostrel" --version | grep -q '^Vostrel ' || fail "Vostrel --version"
"$prefix/bin/Pondrik" --help | grep -q '^Aufruf: Pondrik' || fail "Pondrik --help"

# The launcher, with a stand-in program that records where and with what it was started.
fake="$tmp/fake"
mkdir -p "$fake/bin" "$fake/share/vostrel"
cp "$prefix/bin/vostrel-start" "$fake/bin/"
echo shipped >"$fake/share/vostrel/Vostrel.ini"
cat >"$fake/bin/Vostrel" <<'FAKE'
#!/bin/sh
pwd >"$HOME/record"
for a in "$@"; do printf '%s\n' "$a" >>"$HOME/record"; done
FAKE
chmod +x "$fake/bin/Vostrel"
home="$tmp/home"
mkdir -p "$home/Ordner"
(cd "$home/Ordner" && HOME="$home" "$fake/bin/vostrel-start" 'rel $(x) *.zgr' "/abs/mit 'Quote'.zgr")
[[ "$(cat "$home/Vostrel/Vostrel.ini")" == shipped ]] || fail "Vostrel.ini nicht kopiert"
printf '%s\n' "$home/Vostrel" "$home/Ordner/rel \$(x) *.zgr" "/abs/mit 'Quote'.zgr" >"$tmp/expected"
diff -u "$tmp/expected" "$home/record" || fail "Starter gibt die Argumente nicht unverändert weiter"
# A teacher's own options file is kept.
echo eigene >"$home/Vostrel/Vostrel.ini"
HOME="$home" "$fake/bin/vostrel-start" -- -x.zgr
[[ "$(cat "$home/Vostrel/Vostrel.ini")" == eigene ]] || fail "Vostrel.ini überschrieben"
[[ "$(tail -n 2 "$home/record")" == $'--\n'"$PWD/-x.zgr" ]] || fail "Datei nach -- nicht vollständig"

# A plain file where the working folder belongs: a German message, and the program is not run.
blocked="$tmp/blocked"
mkdir -p "$blocked"
touch "$blocked/Vostrel"
if HOME="$blocked" "$fake/bin/vostrel-start" 2>"$tmp/blocked.err"; then fail "Starter ohne Arbeitsordner"; fi
grep -q 'ist kein Ordner' "$tmp/blocked.err" || fail "Starter meldet den fehlenden Ordner nicht"
[[ ! -e "$blocked/record" ]] || fail "Starter startet ohne Arbeitsordner"

# The installed Vostrel starts offscreen through the launcher with a model and keeps running.
home2="$tmp/home2"
mkdir -p "$home2"
model="$tmp/Aufgabe 1.zgr"
cp "$source/tests/formats/SmallTree.zgr" "$model"
set +e
HOME="$home2" QT_QPA_PLATFORM=offscreen timeout 4 "$prefix/bin/vostrel-start" "$model" \
  >"$tmp/run.log" 2>&1
status=$?
set -e
[[ $status -eq 124 ]] || {
  cat "$tmp/run.log" >&2
  fail "Vostrel endete mit Status $status statt zu laufen"
}
[[ -f "$home2/Vostrel/Vostrel.ini" ]] || fail "~/Vostrel nicht angelegt"

# On a display, the window's title names the model it opened.
if command -v xvfb-run >/dev/null && command -v xwininfo >/dev/null; then
  HOME="$home2" xvfb-run -a sh -c '
    "$1" "$2" >/dev/null 2>&1 &
    pid=$!
    for i in $(seq 1 50); do
      if xwininfo -root -tree | grep -q "Modellprogramm \"Vostrel\" - \[Aufgabe 1.zgr\]"; then
        kill $pid; exit 0
      fi
      sleep 0.2
    done
    xwininfo -root -tree | grep -i vostrel >&2
    kill $pid; exit 1' sh "$prefix/bin/vostrel-start" "$model" ||
    fail "Fenstertitel nennt das geöffnete Modell nicht"
fi
echo "Installation geprüft"
