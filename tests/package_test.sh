#!/usr/bin/env bash
# Builds the release program in a scratch folder, packages it with
# `cpack -G DEB` as README says, unpacks the package into a scratch root with
# dpkg -x and checks that the program, its desktop entry, its icon, its
# metadata, its manual page and its changelog land where a desktop, man and
# Debian look for them, that the program runs from there, and that lintian
# finds no error in the package. The checked build is not packaged: nobody
# installs a sanitized program.
#   package_test.sh SOURCE SCRATCH VERSION RELEASE_DATE APP_ID
set -euo pipefail
source=$1
scratch=$2
version=$3
release_date=$4
app_id=$5
build=$scratch/build
root=$scratch/root
log=$scratch/build.log
rm -rf "$scratch"
mkdir -p "$scratch"

if ! (cd "$source" && cmake --preset release -B "$build" && cmake --build "$build" &&
  cd "$build" && cpack -G DEB) >"$log" 2>&1; then
  tail -n 40 "$log"
  echo "FAIL: the release build or its package, see $log"
  exit 1
fi

failed=0
fail() {
  echo "FAIL: $*"
  failed=$((failed + 1))
}

deb=$build/kavrel-font-editor_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: no $deb"; exit 1; }
dpkg -c "$deb"
dpkg -x "$deb" "$root"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Version)" = "$version" ] || fail "the package's version is '$(field Version)'"
# Computed by dpkg-shlibdeps from the program's libraries, not written by hand.
case "$(field Depends)" in *libqt6widgets6*libc6* | *libc6*libqt6widgets6*) ;; *) fail "Depends: $(field Depends)" ;; esac
case "$(field Recommends)" in *fonts-wine*) ;; *) fail "Recommends: $(field Recommends)" ;; esac
case "$(field Maintainer)" in *' <'*@*'>') ;; *) fail "Maintainer: $(field Maintainer), not an address" ;; esac

expect_file() {
  [ -f "$root/$1" ] || fail "$1 is not in the package"
}
[ -x "$root/usr/bin/kavrel-font-editor" ] || fail "usr/bin/kavrel-font-editor is not an installed program"
# Desktops and software centres find the entry by the metadata's ID.
expect_file "usr/share/applications/$app_id.desktop"
expect_file "usr/share/metainfo/$app_id.metainfo.xml"
expect_file usr/share/icons/hicolor/scalable/apps/kavrel-font-editor.svg
for size in 16 22 24 32 48 64 128 256; do
  expect_file "usr/share/icons/hicolor/${size}x${size}/apps/kavrel-font-editor.png"
done
grep -q '^MIT License' "$root/usr/share/doc/kavrel-font-editor/copyright" ||
  fail "usr/share/doc/kavrel-font-editor/copyright does not hold the licence"

# The entry starts the installed program, names the installed icon and offers
# it for any file, as firmware images have no type of their own.
entry=$root/usr/share/applications/$app_id.desktop
grep -qx 'Exec=kavrel-font-editor %f' "$entry" || fail "the entry does not start kavrel-font-editor"
grep -qx 'Icon=kavrel-font-editor' "$entry" || fail "the entry does not name the icon"
grep -qx 'MimeType=application/octet-stream;' "$entry" || fail "the entry is not offered for any file"
grep -q "<release version=\"$version\" date=\"$release_date\"/>" "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metadata does not release version $version on $release_date"

# The manual page, compressed as Debian installs them, of this version and date.
man_page=usr/share/man/man1/kavrel-font-editor.1.gz
expect_file "$man_page"
[ "$(zcat "$root/$man_page" | grep '^\.TH')" = ".TH KAVREL-FONT-EDITOR 1 \"$release_date\" \"Kavrel font editor $version\" \"User Commands\"" ] ||
  fail "the manual page's heading is: $(zcat "$root/$man_page" | grep '^\.TH')"
man -l "$root/$man_page" 2>&1 | grep -Eq '^ +kavrel-font-editor +- +view' || fail "man does not show $man_page"
# Checks that the metadata's launchable entry and icon are in the tree.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"

# Debian's changelog, of this version on its release date, which lintian
# reads for a native package's history.
changelog=usr/share/doc/kavrel-font-editor/changelog.gz
expect_file "$changelog"
if [ -f "$root/$changelog" ]; then
  zcat "$root/$changelog" >"$scratch/changelog"
  latest() { dpkg-parsechangelog -l "$scratch/changelog" -S "$1"; }
  [ "$(latest Version)" = "$version" ] || fail "the changelog's latest version is $(latest Version)"
  [ "$(latest Date)" = "$(LC_ALL=C date -R -u -d "$release_date")" ] ||
    fail "the changelog's latest date is $(latest Date)"
fi
# Debian's own checks of a package: an error fails, a warning is shown.
lintian --fail-on error "$deb" || fail "lintian finds errors in the package"

output=$(QT_QPA_PLATFORM=offscreen timeout 30 "$root/usr/bin/kavrel-font-editor" --version 2>&1) || fail "--version exited with $?"
case "$output" in *"$version"*) ;; *) fail "--version printed: $output" ;; esac

[ "$failed" -eq 0 ] || { echo "$failed check(s) failed"; exit 1; }
echo "the package installs and runs"
