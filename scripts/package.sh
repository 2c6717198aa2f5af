#!/bin/sh
# Builds the Debian package from this tree with debhelper (debian/) and checks
# it with lintian. The tree is copied to a scratch folder first, so the build
# leaves nothing behind in it; the .deb lands in OUT (default: the current
# folder), ready for `sudo apt install ./pellam2_*.deb`.
#
#   scripts/package.sh [OUT]
#
# PELLAM2_JOBS sets how many compilers run at once (default: every core).
set -eu
tree=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-.}" && cd "${1:-.}" && pwd)
jobs=${PELLAM2_JOBS:-$(nproc)}

# The package's version is the game's: a release bumps both.
game_version=$(sed -n 's/^project(Pellam2 VERSION \([0-9.]*\).*/\1/p' "$tree/CMakeLists.txt")
package_version=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version)
if [ "$game_version" != "$package_version" ]; then
    echo "package: debian/changelog says $package_version, CMakeLists.txt says $game_version" >&2
    exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/pellam2-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/pellam2-$package_version"
src="$work/pellam2-$package_version"
# The files git knows of (committed or not, less what it ignores), or the
# whole folder less its build folders when it is not a git checkout.
if git -C "$tree" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$tree" && git ls-files -z --cached --others --exclude-standard --deduplicate) |
        (cd "$tree" && xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
        (cd "$tree" && tar --null -T - -cf -) | tar -xf - -C "$src"
else
    (cd "$tree" && tar --exclude='./build' --exclude='./build-*' -cf - .) | tar -xf - -C "$src"
fi

(cd "$src" && dpkg-buildpackage -b -us -uc -j"$jobs" >"$work/build.log" 2>&1) || {
    tail -n 60 "$work/build.log" >&2
    echo "package: dpkg-buildpackage failed (last lines above)" >&2
    exit 1
}

changes=$(ls "$work"/pellam2_"$package_version"_*.changes)
# Errors fail the package; warnings are shown.
lintian --fail-on error --tag-display-limit 0 "$changes"

for f in "$work"/*.deb; do
    cp "$f" "$out/"
    echo "package: $out/$(basename "$f")"
done
