#!/bin/sh
# `cmake --install` into a fresh prefix puts the reader, its tools, the
# starter, their man pages, the desktop entry, the icon and the AppStream
# metadata where a desktop and man find them.
#   install_test.sh CMAKE BUILD_DIR PREFIX WITH_READER(0|1)
set -eu
cmake=$1 build=$2 prefix=$3 with_reader=$4

rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" > /dev/null

fail=0
check() {  # test, path, what
  if ! test "$1" "$prefix/$2"; then
    echo "missing ($3): $prefix/$2" >&2
    fail=1
  fi
}

programs="quorvela-build quorvela-text quorvela-search lextally quorvela-launch"
[ "$with_reader" = 1 ] && programs="quorvela $programs"
for program in $programs; do
  check -x "bin/$program" "an executable"
  check -f "share/man/man1/$program.1" "its man page"
done
check -f share/applications/quorvela.desktop "the desktop entry"
check -f share/icons/hicolor/scalable/apps/quorvela.svg "the scalable icon"
check -f share/metainfo/org.quorvela.quorvela.metainfo.xml "the AppStream metadata"
[ "$fail" -eq 0 ] || exit 1

grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/quorvela.svg" || {
  echo "the icon is not an SVG picture" >&2
  exit 1
}
# The entry starts the installed starter and names the installed icon.
entry="$prefix/share/applications/quorvela.desktop"
exec_cmd=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -x "$prefix/bin/$exec_cmd" ] || { echo "Exec=$exec_cmd is not installed in bin/" >&2; exit 1; }
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || {
  echo "Icon=$icon is not installed" >&2
  exit 1
}
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$entry"
fi
echo "installed into $prefix: $programs, their man pages, the desktop entry, the icon, the metadata"
