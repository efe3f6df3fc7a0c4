#!/usr/bin/env bash
# Builds the Debian package tosk_VERSION_ARCH.deb from a Release build folder:
#   tools/package.sh [BUILD_DIR [OUT_DIR]]      (default: build, and the current directory)
# The folder is configured first when it is new. The programs, pages, completion, desktop files
# and documentation are what `cmake --install` puts under /usr; the dependencies are computed
# by dpkg-shlibdeps from what the programs link. The DDS library, which tosk loads only when it
# solves, is a Recommends. The last line on standard output is the package's path.
set -euo pipefail
here=$PWD
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=${2:-$here}
[[ $build == /* ]] || build=$here/$build
[[ $out == /* ]] || out=$here/$out

fail() { echo "package.sh: $*" >&2; exit 1; }
"$root/tools/setup.sh"  # the build and packaging tools, when any is missing
for tool in dpkg-deb dpkg-shlibdeps dpkg-architecture gzip strip; do
  command -v "$tool" >/dev/null || fail "$tool is missing (tools/setup.sh installs it)"
done
[[ -d $out && -w $out ]] || fail "$out: not a writable directory"

if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
[[ $(cache CMAKE_BUILD_TYPE) == Release ]] || fail "$build: not a Release build"
[[ $(cache TOSK_GUI) == ON ]] || fail "$build: built without the desktop program (TOSK_GUI=OFF)"
[[ $(cache TOSK_SANITIZE) != ON && $(cache TOSK_FUZZ) != ON ]] || fail "$build: a sanitizer build"
version=$(cache CMAKE_PROJECT_VERSION)
release_date=$(cache TOSK_RELEASE_DATE)
homepage=$(cache TOSK_HOMEPAGE)
[[ -n $version && -n $release_date ]] || fail "$build: no project version in its cache"
arch=$(dpkg-architecture -qDEB_HOST_ARCH)

cmake --build "$build" --target tosk tosk-gui tosk_icons >/dev/null ||
  fail "the build failed (run: cmake --build $build --target tosk tosk-gui tosk_icons)"

deb=$out/tosk_${version}_${arch}.deb
work=$(mktemp -d)
trap 'rm -rf "$work" "$deb.part"' EXIT
stage=$work/tosk
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
# Stripped as Debian's own packaging tools strip programs.
strip --remove-section=.comment --remove-section=.note --strip-unneeded "$stage/usr/bin/"*

# Debian's places: compressed manual pages, the copyright and changelog beside the docs.
doc=$stage/usr/share/doc/tosk
find "$stage/usr/share/man" -type f -name '*.[0-9]' -exec gzip -9n {} +
install -m 644 "$root/packaging/debian/copyright" "$doc/copyright"
{
  echo "tosk ($version) unstable; urgency=medium"
  echo
  echo "  * Release $version."
  echo
  echo " -- tosk maintainers <maintainers@users.noreply.c-seed-a2ce7523.example>  $(LC_ALL=C date -u -R -d "$release_date 12:00")"
} | gzip -9n >"$doc/changelog.gz"
find "$stage" -type d -exec chmod 755 {} +
find "$stage" -type f -exec chmod 644 {} +
chmod 755 "$stage/usr/bin/"*

# dpkg-shlibdeps reads the package's name from a control file in debian/.
mkdir -p "$work/debian"
printf 'Source: tosk\n\nPackage: tosk\nArchitecture: any\n' >"$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O -e"$stage/usr/bin/tosk" -e"$stage/usr/bin/tosk-gui" 2>/dev/null |
  sed -n 's/^shlibs:Depends=//p')
[[ -n $depends ]] || fail "dpkg-shlibdeps found no dependencies"

mkdir -p "$stage/DEBIAN"
installed_size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
sed -e "s|@VERSION@|$version|" -e "s|@ARCH@|$arch|" -e "s|@DEPENDS@|$depends|" \
  -e "s|@INSTALLED_SIZE@|$installed_size|" -e "s|@HOMEPAGE@|$homepage|" \
  "$root/packaging/debian/control.in" >"$stage/DEBIAN/control"
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

# Written beside its final name and renamed when whole: an older package stays until then.
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb.part" >/dev/null
mv -f "$deb.part" "$deb"
echo "$deb"
