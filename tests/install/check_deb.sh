#!/bin/sh
# Installs the Debian package into a scratch root with dpkg (the machine's own
# packages are not touched) and checks it as a player gets it: the program,
# its data, menu entry, icon and manual page are where the package put them,
# the menu entry's command starts the installed program, the program finds
# the installed data (the intro waits for its theme only when it finds its
# music), every library it links is a dependency, apt could install it here,
# and removing it leaves nothing behind.
#
#   tests/install/check_deb.sh pellam2_VERSION_ARCH.deb
set -eu
deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
app=org.pellam2.Pellam2
fail() { echo "check_deb: $*" >&2; exit 1; }

root=$(mktemp -d "${TMPDIR:-/tmp}/pellam2-root.XXXXXX")
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
# dpkg on the scratch root alone, its log too; no root needed for that.
scratch_dpkg() { dpkg --root="$root" --log="$root/dpkg.log" --force-not-root --force-script-chrootless "$@"; }
# The scratch root holds none of the dependencies: they are the machine's.
scratch_dpkg --force-depends -i "$deb" >"$root/install.out" 2>&1 ||
    fail "dpkg could not install $deb: $(cat "$root/install.out")"
scratch_dpkg -s pellam2 | grep -qx 'Status: install ok installed' || fail "not installed"
scratch_dpkg -V pellam2 || fail "installed files differ from the package's"

for f in usr/games/pellam2 usr/share/games/pellam2/art usr/share/games/pellam2/Sound \
         usr/share/games/pellam2/MIDI "usr/share/applications/$app.desktop" \
         "usr/share/icons/hicolor/scalable/apps/$app.svg" "usr/share/metainfo/$app.metainfo.xml" \
         usr/share/man/man6/pellam2.6.gz usr/share/doc/pellam2/copyright; do
    [ -e "$root/$f" ] || fail "not installed: /$f"
done
desktop-file-validate "$root/usr/share/applications/$app.desktop" || fail "the menu entry is not valid"
zcat "$root/usr/share/man/man6/pellam2.6.gz" | grep -qx '.I ../share/games/pellam2' ||
    fail "the manual does not name the installed data folder"

# The menu entry's command, found on the PATH as a desktop finds it.
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$app.desktop" | sed 's/ *%[fFuU]//g')
version=$(dpkg-deb -f "$deb" Version)
cd "$root/usr/share"
out=$(env PATH="$root/usr/games:$PATH" sh -c "$exec_line --version") || fail "$exec_line --version failed"
[ "$out" = "Pellam2! $version" ] || fail "$exec_line --version says '$out', wanted 'Pellam2! $version'"
status=0
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER PATH="$root/usr/games:$PATH" \
    sh -c "$exec_line" 2>&1) || status=$?
case "$status:$err" in
    1:*"pellam2: no display to show the game on"*) ;;
    *) fail "the menu entry's $exec_line without a display: status $status, '$err'" ;;
esac
out=$(timeout 60 "$root/usr/games/pellam2" --script "$here/intro_waits_for_its_theme.scn" 2>&1) ||
    fail "the scenario against the installed data failed: $out"
printf '%s\n' "$out" | grep -qx 'screen frmintro' || fail "the installed game did not find its music: $out"

# dh_shlibdeps at work: each library the program links belongs to a package
# the .deb depends on.
depends=$(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//')
program=$root/usr/games/pellam2
for soname in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    lib=$(ldd "$program" | awk -v s="$soname" '$1 == s && $2 == "=>" { print $3 }')
    owner=$(dpkg-query -S "$(readlink -f "$lib")" 2>/dev/null | sed 's/:.*//' | head -n 1)
    [ -z "$owner" ] || printf '%s\n' "$depends" | grep -qx "$owner" ||
        fail "the program links $soname from $owner, which the package does not depend on"
done
# Every dependency can be met here: apt only works it out, it installs nothing.
apt-get install --simulate --no-install-recommends "$deb" >/dev/null 2>"$root/apt.err" ||
    fail "apt cannot install the package: $(cat "$root/apt.err")"

cd /
scratch_dpkg -r pellam2 >/dev/null || fail "dpkg could not remove pellam2"
left=$(find "$root/usr" ! -type d 2>/dev/null | head -n 5)
[ -z "$left" ] || fail "left behind after removal: $left"
echo "check_deb: $(basename "$deb") installs, runs from its menu entry, finds its data and removes cleanly"
