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

# A live prefix: the install itself brings the type and menu databases up to date, without a
# word on stderr (a warning there names a missing tool or a rejected type file). The prefix is
# on the search path, as ~/.local/share is.
XDG_DATA_DIRS="$prefix/share" cmake --install "$build" --prefix "$prefix" >/dev/null \
  2>"$tmp/install.err"
[[ ! -s "$tmp/install.err" ]] || {
  cat "$tmp/install.err" >&2
  fail "Installation mit Meldungen"
}

for f in bin/Vostrel bin/Pondrik bin/vostrel-start lib/vostrel/plugins/libvostrel_pictures.so \
  share/vostrel/Vostrel.ini \
  share/applications/vostrel.desktop share/applications/pondrik.desktop \
  share/mime/packages/vostrel.xml share/icons/hicolor/scalable/apps/vostrel.svg \
  share/icons/hicolor/scalable/apps/pondrik.svg share/doc/vostrel/handbuch/index.html \
  share/doc/pondrik/handbuch/index.html \
  share/icons/hicolor/scalable/mimetypes/application-x-vostrel-zgr.svg \
  share/icons/hicolor/scalable/mimetypes/application-x-vostrel-zga.svg \
  share/metainfo/de.vostrel.vostrel.metainfo.xml share/metainfo/de.vostrel.pondrik.metainfo.xml \
  share/doc/vostrel/copyright share/doc/vostrel/changelog.gz share/man/man1/Vostrel.1.gz \
  share/man/man1/Pondrik.1.gz share/man/man1/vostrel-start.1.gz; do
  [[ -e "$prefix/$f" ]] || fail "nicht installiert: $f"
done
[[ -x "$prefix/bin/vostrel-start" ]] || fail "Starter nicht ausführbar"
cmp -s "$prefix/share/vostrel/Vostrel.ini" "$source/Vostrel.ini" || fail "Vostrel.ini weicht ab"

# Menu entries: valid, in German, and the model type handed to the launcher.
desktop-file-validate "$prefix/share/applications/vostrel.desktop" \
  "$prefix/share/applications/pondrik.desktop"
grep -qx 'Exec=vostrel-start %f' "$prefix/share/applications/vostrel.desktop" ||
  fail "Vostrel-Eintrag startet nicht den Starter"
grep -qx 'MimeType=application/x-vostrel-zgr;application/x-vostrel-zga;' \
  "$prefix/share/applications/vostrel.desktop" ||
  fail "Vostrel-Eintrag nennt den Modell- und den Aufgabentyp nicht"
grep -q '^Categories=Education;' "$prefix/share/applications/pondrik.desktop" ||
  fail "Pondrik steht nicht unter Bildung"

# The type database knows *.zgr, and the menu database the program that opens it.
grep -qx 'application/x-vostrel-zgr:\*\.zgr' "$prefix/share/mime/globs" ||
  fail "*.zgr ist nicht dem Modelltyp zugeordnet"
grep -q 'Vostrel-Zeigermodell' "$prefix/share/mime/application/x-vostrel-zgr.xml" ||
  fail "deutsche Beschreibung des Modelltyps fehlt"
grep -qx 'application/x-vostrel-zga:\*\.zga' "$prefix/share/mime/globs" ||
  fail "*.zga ist nicht dem Aufgabentyp zugeordnet"
grep -qx 'application/x-vostrel-zgr=vostrel.desktop;' "$prefix/share/applications/mimeinfo.cache" ||
  fail "Menüdatenbank kennt Vostrel nicht für den Modelltyp"

# AppStream: both files valid, each naming its menu entry; Vostrel provides exactly the types its
# menu entry opens, and the type file defines each of them.
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >"$tmp/appstream.log" &&
  appstreamcli validate-tree --no-net "$prefix" >>"$tmp/appstream.log" || {
  cat "$tmp/appstream.log" >&2
  fail "AppStream-Daten ungültig"
}
for app in vostrel pondrik; do
  grep -q "<launchable type=\"desktop-id\">$app.desktop</launchable>" \
    "$prefix/share/metainfo/de.vostrel.$app.metainfo.xml" || fail "$app: Menüeintrag nicht genannt"
done
provided=$(sed -n 's|.*<mediatype>\(.*\)</mediatype>.*|\1|p' \
  "$prefix/share/metainfo/de.vostrel.vostrel.metainfo.xml" | sort)
opened=$(sed -n 's/^MimeType=//p' "$prefix/share/applications/vostrel.desktop" | tr ';' '\n' |
  sed '/^$/d' | sort)
[[ -n "$provided" && "$provided" == "$opened" ]] ||
  fail "AppStream nennt die Typen »$provided«, der Menüeintrag »$opened«"
for type in $provided; do
  grep -q "<mime-type type=\"$type\">" "$prefix/share/mime/packages/vostrel.xml" ||
    fail "Typ $type nicht definiert"
done

# GIO, as a file manager asks it: a model is of the type, Vostrel is its default program, and
# opening it runs the launcher with the model's path. The system's own programs compete (a text
# editor takes text/plain, of which the type is a subclass); a stand-in launcher records the call.
gio_home="$tmp/gio"
mkdir -p "$gio_home/bin" "$gio_home/config"
cat >"$gio_home/bin/vostrel-start" <<'FAKE'
#!/bin/sh
printf '%s\n' "$@" >"$GIO_RECORD.part" && mv "$GIO_RECORD.part" "$GIO_RECORD"
FAKE
chmod +x "$gio_home/bin/vostrel-start"
opened_model="$tmp/Modell für GIO.zgr"
cp "$source/tests/formats/SmallTree.zgr" "$opened_model"
as_desktop() {
  env -u XDG_DATA_DIRS XDG_DATA_HOME="$prefix/share" XDG_CONFIG_HOME="$gio_home/config" \
    PATH="$gio_home/bin:$prefix/bin:$PATH" GIO_RECORD="$gio_home/record" "$@"
}
as_desktop gio info -a standard::content-type "$opened_model" |
  grep -q 'standard::content-type: application/x-vostrel-zgr$' || fail "GIO erkennt das Modell nicht"
default_app=$(as_desktop gio mime application/x-vostrel-zgr)
[[ "${default_app%%$'\n'*}" == *'vostrel.desktop' ]] ||
  fail "GIO öffnet Modelle nicht mit Vostrel: $default_app"
as_desktop gio open "$opened_model"
for _ in $(seq 1 50); do
  [[ -e "$gio_home/record" ]] && break
  sleep 0.1
done
[[ "$(cat "$gio_home/record" 2>/dev/null)" == "$opened_model" ]] ||
  fail "gio open startet Vostrel nicht mit dem Modell"

# A staged install (DESTDIR, as a package build makes it) leaves the databases to the target.
stage="$tmp/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
[[ -e "$stage/usr/share/mime/packages/vostrel.xml" ]] || fail "DESTDIR-Installation unvollständig"
[[ ! -e "$stage/usr/share/mime/globs" && ! -e "$stage/usr/share/applications/mimeinfo.cache" ]] ||
  fail "DESTDIR-Installation schreibt Datenbanken"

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
