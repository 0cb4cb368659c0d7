#!/usr/bin/env bash
# Builds the Debian package from a clean copy of the tree and checks it: the
# commands, their man pages, the desktop entry, the icon and the AppStream
# metadata are in it, each command answers --version with the package's
# version, the metadata and the desktop entry validate, and lintian finds no
# error. The test suite is not run again here (scripts/test.sh runs it).
#   scripts/package.sh    leaves build-deb/quorvela_VERSION_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
start=$SECONDS

"$root/scripts/deps.sh"

out="$root/build-deb"
src="$out/quorvela"
rm -rf "$out"
mkdir -p "$src"
# The files of the tree (tracked or new, not ignored), without any build.
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    tar --null -T - --ignore-failed-read -cf - 2> /dev/null | tar -xf - -C "$src"
else
  tar --exclude=./.git --exclude='./build*' -cf - . | tar -xf - -C "$src"
fi

echo "Building the package (log: $out/build.log) ..."
(cd "$src" && dpkg-checkbuilddeps) || {
  echo "missing build dependencies; scripts/deps.sh installs them" >&2
  exit 1
}
if ! (cd "$src" && DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" \
        dpkg-buildpackage -us -uc -b > "$out/build.log" 2>&1); then
  tail -n 40 "$out/build.log" >&2
  exit 1
fi
version=$(cd "$src" && dpkg-parsechangelog -S Version)
deb="$out/quorvela_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb"
[ -f "$deb" ] || { echo "no $deb" >&2; exit 1; }

fail=0
complain() { echo "package: $*" >&2; fail=1; }

# What it holds and depends on.
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|')
commands="quorvela quorvela-launch quorvela-build quorvela-text quorvela-search lextally"
expected="/usr/share/applications/quorvela.desktop
/usr/share/icons/hicolor/scalable/apps/quorvela.svg
/usr/share/metainfo/org.quorvela.quorvela.metainfo.xml"
for command in $commands; do
  expected+=$'\n'"/usr/bin/$command"$'\n'"/usr/share/man/man1/$command.1.gz"
done
while read -r path; do
  grep -qxF "$path" <<< "$contents" || complain "$path is missing"
done <<< "$expected"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsword libqt6widgets6 libqt6svg6; do
  grep -q "$library" <<< "$depends" || complain "Depends has no $library: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for module in sword-text-kjv sword-text-web; do
  grep -q "$module" <<< "$recommends" || complain "Recommends has no $module: $recommends"
done

# The files themselves, as installed.
tree="$out/tree"
dpkg-deb -x "$deb" "$tree"
for command in $commands; do
  answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$tree/usr/bin/$command" --version 2>&1) || true
  [ "$answer" = "$command (Quorvela) $version" ] ||
    complain "$command --version says \"$answer\", the package is $version"
  warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
               "$tree/usr/share/man/man1/$command.1.gz" 2>&1 > /dev/null) || true
  [ -z "$warnings" ] || complain "man warns about $command.1: $warnings"
done
appstreamcli validate --no-net "$tree/usr/share/metainfo/org.quorvela.quorvela.metainfo.xml" \
  > "$out/appstream.txt" 2>&1 || { cat "$out/appstream.txt" >&2; complain "appstreamcli refuses the metadata"; }
desktop-file-validate "$tree/usr/share/applications/quorvela.desktop" ||
  complain "desktop-file-validate refuses the desktop entry"

# lintian: errors fail, warnings and information are shown.
lintian --display-info --fail-on error "$deb" > "$out/lintian.txt" 2>&1 ||
  complain "lintian reports errors"
cat "$out/lintian.txt"

[ "$fail" -eq 0 ] || exit 1
echo "$deb: holds the commands, man pages, desktop entry, icon and metadata;" \
  "lintian finds no error ($((SECONDS - start)) s)"
