#!/usr/bin/env bash
# Builds the Debian package with CPack and checks what it holds: the programs,
# the links on the PATH, the fonts, the desktop entry, the icons, the udev
# rule, the manual pages, the maintainer scripts and the dependencies.
# Usage: package.sh BUILD_DIR
set -euo pipefail
build=$1

fail() { echo "FAIL: $*" >&2; exit 1; }

out=$(mktemp -d /tmp/ravokit-package.XXXXXX)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 \
    || fail "cpack failed: $(cat "$out/cpack.log")"
debs=("$out"/ravokit_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single ravokit_*.deb made: $(ls "$out")"
deb=${debs[0]}
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

dpkg-deb -c "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' >"$out/contents"
for path in ./usr/lib/ravokit/ravokit ./usr/lib/ravokit/ravokit-cli ./usr/lib/ravokit/ravokit-virtual-badge \
            "./usr/bin/ravokit -> ../lib/ravokit/ravokit" "./usr/bin/ravokit-cli -> ../lib/ravokit/ravokit-cli" \
            "./usr/bin/ravokit-virtual-badge -> ../lib/ravokit/ravokit-virtual-badge" \
            ./usr/lib/ravokit/Fonts/KOVA_10.hft ./usr/lib/ravokit/Fonts/KOVA_07R.hft ./usr/lib/ravokit/Fonts/KOVA_07.hft \
            ./usr/share/applications/ravokit.desktop ./usr/share/icons/hicolor/256x256/apps/ravokit.png \
            ./usr/share/icons/hicolor/48x48/apps/ravokit.png ./usr/lib/udev/rules.d/70-ravokit-badge.rules \
            ./usr/share/man/man1/ravokit.1.gz ./usr/share/man/man1/ravokit-cli.1.gz \
            ./usr/share/man/man1/ravokit-virtual-badge.1.gz ./usr/share/doc/ravokit/copyright; do
    grep -qxF "$path" "$out/contents" || fail "the package lacks $path"
done
# Only the installed layout: no tests, build tools or static libraries.
unexpected=$(grep -vE '^\./(usr/((bin|lib|share)/)?)?$|^\./usr/(bin|lib/ravokit|lib/udev|share/(applications|icons|man|doc))/' \
    "$out/contents" || true)
[ -z "$unexpected" ] || fail "the package holds more than the installed layout: $unexpected"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for dependency in libqt6widgets6 libqt6gui6 libqt6core6 libhidapi-hidraw0 libudev1 zlib1g qt6-qpa-plugins fonts-dejavu-core; do
    grep -qE "(^|, )$dependency( |,|$)" <<<"$depends" || fail "Depends lacks $dependency"
done

dpkg-deb -e "$deb" "$out/control"
for script in postinst postrm; do
    [ -x "$out/control/$script" ] || fail "no executable $script"
    sh -n "$out/control/$script" || fail "$script is no valid shell script"
    grep -q 'udevadm control --reload-rules' "$out/control/$script" || fail "$script does not reload the udev rules"
done
# Where no udev runs, the scripts still succeed.
PATH=/nonexistent "$out/control/postinst" configure || fail "postinst fails without udevadm"
PATH=/nonexistent "$out/control/postrm" remove || fail "postrm fails without udevadm"
echo "package: all checks passed"
