#!/usr/bin/env bash
# The desktop package, as a user's machine gets it: made by CPack from the built tree, unpacked
# into a throwaway root (no change to this system), and checked: the files, the menu entry, the
# dependencies, and the installed program started from the unpacked root in a fresh home as far
# as its sign-in screen, on the demo installation copied into the user's data folder without
# writing into the program folder.
#   paket.sh BUILD_DIR
set -euo pipefail
B="$(cd "$1" && pwd)"
T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT
hata() { echo "HATA: $*" >&2; exit 1; }

cpack --config "$B/CPackConfig.cmake" -B "$T/out" -G DEB > "$T/cpack.log" 2>&1 || { cat "$T/cpack.log"; hata "cpack failed"; }
debs=("$T"/out/torvala_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || hata "expected one package, got: ${debs[*]}"
deb="${debs[0]}"

# Control fields.
[ "$(dpkg-deb -f "$deb" Package)" = torvala ] || hata "package name"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || hata "architecture"
[ "$(dpkg-deb -f "$deb" Version)" = "$("$B/tools/torvala-admin" surum)" ] || hata "version differs from the program's"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || hata "no maintainer"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for p in libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 libqt6network6 libqt6printsupport6 \
         libqt6webenginewidgets6 libqt6multimedia6 libqt6charts6 libqt6httpserver6 \
         libsqlite3-0 libssl3 libodbc2 libc6 \
         qt6-translations-l10n tdsodbc unixodbc libqt6sql6-sqlite libqt6sql6-odbc libqt6webenginecore6-bin qt6-qpa-plugins; do
  echo ", $depends," | grep -Eq "[ ,]$p( \([^)]*\))?," || hata "Depends lacks $p"
done

# The files.
R="$T/root"
dpkg-deb -x "$deb" "$R"
for f in opt/torvala/torvala opt/torvala/torvala-admin opt/torvala/torvala-web usr/bin/torvala; do
  [ -f "$R/$f" ] && [ -x "$R/$f" ] || hata "missing program $f"
done
for f in opt/torvala/Kurulum.ini opt/torvala/Ayarlar.ini opt/torvala/sirket.db \
         usr/share/applications/torvala.desktop usr/share/icons/hicolor/scalable/apps/torvala.svg; do
  [ -s "$R/$f" ] || hata "missing file $f"
done
[ "$(readlink "$R/usr/bin/torvala-admin")" = /opt/torvala/torvala-admin ] || hata "usr/bin/torvala-admin is not the link to /opt/torvala/torvala-admin"
grep -q '^exec /opt/torvala/torvala --kullanici-klasoru "\$@"$' "$R/usr/bin/torvala" || hata "the launcher does not start the program in the user's folder"
grep -q '^GomuluVeritabani=sirket.db' "$R/opt/torvala/Kurulum.ini" || hata "Kurulum.ini does not name the demo database"
[ "$(head -c 15 "$R/opt/torvala/sirket.db")" = "SQLite format 3" ] || hata "sirket.db is not an SQLite database"
# Everything belongs to root and nothing is writable by others.
if dpkg-deb -c "$deb" | awk '$2 != "root/root" || (substr($1, 1, 1) != "l" && substr($1, 9, 1) == "w") { bad = 1; print } END { exit bad }'; then :; else
  hata "files not owned by root or writable by others"
fi
# The package holds nothing but its own places.
extra="$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -Ev '^\./$|^\./(opt/|opt/torvala/|usr/|usr/bin/|usr/share/|usr/share/applications/|usr/share/icons/)' \
  | grep -Ev '^\./(opt/torvala/.+|usr/bin/torvala(-admin)?|usr/share/applications/torvala\.desktop|usr/share/icons/hicolor/(|scalable/|scalable/apps/|scalable/apps/torvala\.svg))$' || true)"
[ -z "$extra" ] || hata "unexpected files: $extra"

# The menu entry.
D="$R/usr/share/applications/torvala.desktop"
desktop-file-validate "$D" || hata "desktop-file-validate"
grep -qx 'Name=Torvala' "$D" || hata "Name"
grep -qx 'Categories=Office;' "$D" || hata "Categories"
grep -qx 'Exec=torvala' "$D" || hata "Exec"
grep -qx 'Icon=torvala' "$D" || hata "Icon"
grep -q '^Name\[tr\]=' "$D" && grep -q '^Comment\[tr\]=' "$D" || hata "no Turkish name or comment"
grep -q '<svg' "$R/usr/share/icons/hicolor/scalable/apps/torvala.svg" || hata "icon is not SVG"

# The installed program, started from the unpacked root as the menu starts it, in a fresh home:
# it fills the user's data folder and shows its sign-in screen (TORVALA_OLCUM=giris ends it
# there), without writing into the program folder.
iz() { (cd "$R" && find . -printf '%p %s %T@ %m\n' | sort && find . -type f -exec sha256sum {} + | sort); }
once="$(iz)"
H="$T/ev"
mkdir -p "$H"
mkdir -m 700 "$H/run"
cikti="$(cd "$H" && env -u TORVALA_KLASOR HOME="$H" XDG_DATA_HOME="$H/.local/share" XDG_CONFIG_HOME="$H/.config" \
  XDG_RUNTIME_DIR="$H/run" QT_QPA_PLATFORM=offscreen TORVALA_OLCUM=giris \
  timeout 120 "$R/opt/torvala/torvala" --kullanici-klasoru 2>"$T/program.err")" || { cat "$T/program.err"; hata "the installed program did not reach its sign-in screen"; }
[ "$cikti" = giris-ekrani ] || { cat "$T/program.err"; hata "unexpected output: $cikti"; }
V="$H/.local/share/Torvala"
for f in Kurulum.ini Ayarlar.ini sirket.db; do
  cmp -s "$V/$f" "$R/opt/torvala/$f" || hata "$f was not copied into the user's data folder"
done
[ "$(iz)" = "$once" ] || hata "the program folder was written"
echo "Paket denetlendi: $(basename "$deb")"
