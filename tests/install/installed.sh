#!/usr/bin/env bash
# Installs Ravokit into a staging prefix and checks the installed copy as a user
# would meet it: the links on the PATH, ravokit-cli rendering with the
# installed fonts, the desktop entry, and the program keeping its settings in
# the per-user folder when its own folder is not writable.
# Usage: installed.sh BUILD_DIR SOURCE_DIR. Exits 77 (skipped) when no
# read-only program folder can be had here.
set -euo pipefail
build=$1
source=$2

fail() { echo "FAIL: $*" >&2; exit 1; }

stage=$(mktemp -d /tmp/ravokit-install.XXXXXX)
mounted=
cleanup() {
    [ -n "$mounted" ] && umount "$mounted" 2>/dev/null
    chmod -R u+w "$stage" 2>/dev/null || true
    rm -rf "$stage"
}
trap cleanup EXIT
chmod 755 "$stage"
prefix=$stage/usr
cmake --install "$build" --prefix "$prefix" >"$stage/install.log"
program=$prefix/lib/ravokit

echo "== layout"
for path in bin/ravokit bin/ravokit-cli bin/ravokit-virtual-badge \
            lib/ravokit/Fonts/KOVA_10.hft lib/ravokit/Fonts/KOVA_07R.hft lib/ravokit/Fonts/KOVA_07.hft \
            share/applications/ravokit.desktop share/icons/hicolor/256x256/apps/ravokit.png \
            share/icons/hicolor/48x48/apps/ravokit.png lib/udev/rules.d/70-ravokit-badge.rules \
            share/man/man1/ravokit-cli.1.gz share/doc/ravokit/OFL-KOVA_10.txt; do
    [ -e "$prefix/$path" ] || fail "$path is not installed"
done
for name in ravokit ravokit-cli ravokit-virtual-badge; do
    [ "$(readlink "$prefix/bin/$name")" = "../lib/ravokit/$name" ] || fail "bin/$name is no link into the program folder"
    [ -x "$program/$name" ] || fail "lib/ravokit/$name is not executable"
done
file "$prefix/share/icons/hicolor/48x48/apps/ravokit.png" | grep -q "48 x 48" || fail "the 48-pixel icon is not 48 x 48"

echo "== ravokit-cli renders with the installed fonts"
# Through the link on the PATH, with no --fonts: the fonts beside the real program.
for font in big normal small; do
    installed=$(PATH=$prefix/bin:$PATH ravokit-cli render --font "$font" --ascii 'Hi ^01')
    expected=$("$build/bin/ravokit-cli" render --font "$font" --fonts "$source/assets/fonts" --ascii 'Hi ^01')
    [ "$(printf '%s\n' "$installed" | wc -l)" -eq 11 ] || fail "$font: not 11 rows"
    [ "$installed" = "$expected" ] || fail "$font: the installed copy renders differently"
    grep -q '#' <<<"$installed" || fail "$font: nothing lit"
done

echo "== the manual page follows ravokit-cli --help"
help=$("$prefix/bin/ravokit-cli" --help)
manual=$(gzip -dc "$prefix/share/man/man1/ravokit-cli.1.gz")
for command in $(sed -nE 's/^  ([a-z]+)( .*)?$/\1/p' <<<"$help"); do
    grep -qE "^\.B (ravokit-cli )?$command( |$)" <<<"$manual" || fail "the manual page lacks the command $command"
done
for option in $(grep -oE -- '--[a-z]+' <<<"$help" | sort -u); do
    grep -qF -- "\\-\\-${option#--}" <<<"$manual" || fail "the manual page lacks the option $option"
done

echo "== desktop entry"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/ravokit.desktop" || fail "ravokit.desktop does not validate"
else
    fail "desktop-file-validate is missing (Debian package desktop-file-utils)"
fi
grep -qx 'Exec=ravokit' "$prefix/share/applications/ravokit.desktop" || fail "Exec does not start ravokit"
grep -qx 'Icon=ravokit' "$prefix/share/applications/ravokit.desktop" || fail "Icon is not the installed icon"

echo "== the program in a read-only folder keeps its settings per user"
home=$stage/home
runtime=$stage/runtime
mkdir -m 700 "$home" "$runtime"
# Root ignores permissions: run as the unprivileged user nobody, or, where
# that cannot be had, make the program folder a read-only mount.
as_user=()
if [ "$(id -u)" -ne 0 ]; then
    chmod -R a-w "$program"
elif setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
    chown 65534:65534 "$home" "$runtime"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
elif mount --bind "$program" "$program" 2>/dev/null; then
    mounted=$program
    mount -o remount,bind,ro "$program" || { echo "SKIP: cannot make the program folder read-only here"; exit 77; }
else
    echo "SKIP: cannot make the program folder read-only here (no other user, no bind mount)"
    exit 77
fi
run_as_user() {
    "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$runtime" \
        QT_QPA_PLATFORM=offscreen "$@"
}
settings=$home/.config/ravokit/ravokit.ini

# ravokit-cli send looks for the program's settings in the per-user folder.
if run_as_user "$prefix/bin/ravokit-cli" send >"$stage/send.out" 2>&1; then
    fail "send without settings succeeded"
fi
grep -qF "\"$settings\"" "$stage/send.out" || fail "send did not look for $settings: $(cat "$stage/send.out")"

# Starts the installed program, waits until it handles SIGTERM, and ends it
# with SIGTERM as a logout would: it closes its window and saves.
run_program() {
    ( exec "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$runtime" \
        QT_QPA_PLATFORM=offscreen "$prefix/bin/ravokit" >"$stage/program.log" 2>&1 ) &
    local pid=$! caught=0
    # The shell before the exec may catch SIGTERM too: wait for the program.
    for _ in $(seq 300); do
        local mask
        if [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$program/ravokit" ]; then
            mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null) || break
            if [ -n "$mask" ] && (( (16#$mask >> (15 - 1)) & 1 )); then caught=1; break; fi
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    [ "$caught" -eq 1 ] || { kill -KILL "$pid" 2>/dev/null; fail "the program did not start: $(cat "$stage/program.log")"; }
    kill -TERM "$pid"
    local status=0
    for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fail "the program did not end on SIGTERM"; fi
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$stage/program.log")"
}

[ ! -e "$home/.config" ] || fail "the per-user folder exists before the first run"
run_program
[ -f "$settings" ] || fail "the first run wrote no $settings"
grep -qx 'text=Welcome!' "$settings" || fail "the first run did not save the default texts"
[ "$(stat -c %a "$home/.config/ravokit")" = 700 ] || fail "the per-user folder is not private"
[ ! -e "$program/ravokit.ini" ] || fail "the program wrote into its own folder"

# The second run reads what the first kept and saves it back.
content=$(sed -e 's/^text=Welcome!$/text=Kept per user/' -e '0,/^font=0$/s//font=2/' "$settings")
printf '%s\n' "$content" >"$settings"
run_program
grep -qx 'text=Kept per user' "$settings" || fail "the second run lost the text: $(cat "$settings")"
grep -qx 'font=2' "$settings" || fail "the second run lost the font: $(cat "$settings")"
[ ! -e "$program/ravokit.ini" ] || fail "the program wrote into its own folder"
echo "installed copy: all checks passed"
