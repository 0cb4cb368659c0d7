#!/bin/sh
# The Debian package's version (debian/changelog) is the project's VERSION,
# and its Homepage the project's address, both defined in CMake.
#   debian_metadata_test.sh DEBIAN_DIR VERSION HOMEPAGE
set -eu
debian=$1 version=$2 homepage=$3

# "quorvela (1.0) unstable; urgency=medium": the version without an epoch
# or a Debian revision.
package_version=$(sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p' "$debian/changelog")
upstream=${package_version#*:}
upstream=${upstream%-*}
[ "$upstream" = "$version" ] || {
  echo "debian/changelog has version $package_version, CMake $version" >&2
  exit 1
}
control_homepage=$(sed -n 's/^Homepage: *//p' "$debian/control")
[ "$control_homepage" = "$homepage" ] || {
  echo "debian/control has Homepage \"$control_homepage\", CMake $homepage" >&2
  exit 1
}
echo "debian/ carries version $version and $homepage"
