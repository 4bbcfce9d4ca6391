#!/usr/bin/env bash
# End-to-end test of the badge link over a real kernel HID stack: in a VM
# (vm.sh), ravokit-virtual-badge makes a "LS32 Custm HID" device through
# /dev/uhid, and ravokit-cli finds it through hidapi/hidraw and sends three
# messages to it. Checked on the host afterwards:
#   1. the badge received exactly the reports that frame the upload image,
#      in order, with at least the pauses (800 ms after the first, 50 ms after
#      the others; lower bounds only, loosely: an emulated guest is slow);
#   2. a badge removed mid-transfer: the remaining writes fail, the cli does
#      not crash and exits non-zero.
# usage: badge-link.sh RAVOKIT-CLI RAVOKIT-VIRTUAL-BADGE WORKDIR
# Exit: 0 all passed, 1 a check failed, 77 no VM can be run here.
set -uo pipefail

[ $# -eq 3 ] || { echo "usage: badge-link.sh RAVOKIT-CLI RAVOKIT-VIRTUAL-BADGE WORKDIR" >&2; exit 2; }
cli=$(realpath "$1")
badge=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$3" && mkdir -p "$3" && work=$(cd "$3" && pwd)

# Three messages, every show mode and speed; icon codes render without fonts.
cat > "$work/settings.ini" <<'INI'
[message0]
text=Hello ^05^06^09^10^11 badge ^12^13^14^15^16
font=0
showmode=0
speed=1
[message1]
text=^00^01^02^03^04 Ravokit ^17^18^19^20^21^22
font=1
showmode=2
speed=2
[message2]
text=Static ^07^08^09^10^11^12^13
font=2
showmode=1
speed=0
INI

cat > "$work/guest.sh" <<GUEST
cli='$cli'
badge='$badge'
GUEST
cat >> "$work/guest.sh" <<'GUEST'
# Waits until a hidraw node of the virtual badge exists (present=1) or none does (0).
wait_node() {
    i=0
    while :; do
        if grep -qs "HID_NAME=LS32 Custm HID" /sys/class/hidraw/*/device/uevent; then now=1; else now=0; fi
        [ $now -eq $1 ] && return 0
        i=$((i + 1)); [ $i -gt 400 ] && return 1
        sleep 0.05
    done
}

# The hotplug monitor sees the badge come and go.
"$cli" watch --events 2 --timeout 60 > watch.out 2>&1 &
watch=$!
i=0; until grep -qs listening watch.out || [ $i -gt 200 ]; do sleep 0.05; i=$((i + 1)); done

# Case 1: a whole transfer.
"$badge" --log full.log --out received.bin > badge1.out 2>&1 &
pid=$!
wait_node 1 || echo "no hidraw node appeared" >> guest-errors
"$cli" list > list.out 2>&1; echo $? > list.rc
"$cli" send --out message.bin settings.ini > send1.out 2> send1.err; echo $? > send1.rc
kill -TERM $pid; wait $pid; echo $? > badge1.rc
wait_node 0 || echo "the hidraw node stayed after the badge stopped" >> guest-errors
wait $watch; echo $? > watch.rc

# Case 2: the badge goes away after three reports.
"$badge" --log gone.log --destroy-after 3 > badge2.out 2>&1 &
pid=$!
wait_node 1 || echo "no hidraw node appeared (case 2)" >> guest-errors
"$cli" send settings.ini > send2.out 2> send2.err; echo $? > send2.rc
wait $pid; echo $? > badge2.rc
exit 0
GUEST

"$here/vm.sh" "$work" "$work/guest.sh"
rc=$?
[ $rc -eq 77 ] && exit 77
if [ $rc -ne 0 ]; then
    echo "FAIL: the guest script did not run (exit $rc)"; cat "$work/guest.out" 2>/dev/null; exit 1
fi

passed=0 failed=0
check() {  # check DESCRIPTION COMMAND...
    local what=$1; shift
    if "$@"; then passed=$((passed + 1)); echo "ok   $what"
    else failed=$((failed + 1)); echo "FAIL $what"; fi
}
val() { cat "$work/$1" 2>/dev/null; }
show() { echo "--- $1"; cat "$work/$1" 2>/dev/null; }

check "guest set-up" test ! -s "$work/guest-errors"
[ -s "$work/guest-errors" ] && show guest-errors

# Case 1
check "hotplug monitor (kernel source) saw the badge added and removed" \
    test "$(val watch.rc) $(sed -n 's/^\(add\|remove\) .*/\1/p' "$work/watch.out" | tr '\n' ' ')" = "0 add remove "
check "list shows the virtual badge as the badge" grep -q $'"LS32 Custm HID"\tbadge' "$work/list.out"
check "send exits 0" test "$(val send1.rc)" = 0 || { show send1.err; show badge1.out; }
check "the badge exits cleanly on SIGTERM" test "$(val badge1.rc)" = 0
check "message.bin written by --out" test -s "$work/message.bin"
size=$(stat -c %s "$work/message.bin" 2>/dev/null || echo 0)
reports=$(( (size + 63) / 64 ))
check "the badge reassembled exactly message.bin" cmp -s "$work/message.bin" "$work/received.bin"

# Expected reports: 0x00, then each 64-byte chunk of message.bin, the last zero-filled.
expected=$(od -An -v -tx1 "$work/message.bin" | tr -d ' \n' |
    awk -v n="$reports" '{ s = $0; while (length(s) < n * 128) s = s "0";
        for (j = 0; j < n; j++) print "00" substr(s, j * 128 + 1, 128) }')
received=$(awk '$2 == "report" { print $9 }' "$work/full.log")
check "$reports reports received, byte for byte as framed, in order" test "$expected" = "$received"
check "every report came as a 65-byte output report" \
    awk -v n="$reports" '$2 == "report" { c++; if ($5 != 65) exit 1 } END { exit c != n }' "$work/full.log"
check "pause after report 0 at least 800 ms, after the others at least 50 ms (loose)" \
    awk '$2 == "report" { t[c++] = $1 } END {
        for (j = 1; j < c; j++) { need = (j == 1) ? 0.75 : 0.045; if (t[j] - t[j - 1] < need) exit 1 } }' "$work/full.log"
took=$(sed -n 's/^sent .* in \([0-9]*\) ms$/\1/p' "$work/send1.err")
schedule=$((800 + 50 * (reports - 1)))
echo "measured: $reports reports ($size bytes) sent in ${took:-?} ms; schedule 800 + 50 x ($reports - 1) = $schedule ms"
check "the transfer took at least its pauses" test "${took:-0}" -ge "$schedule"
grep -q "^badge holds an upload image of $size bytes" "$work/badge1.out"
check "the badge shows what it holds" test $? -eq 0
sed -n '1,40p' "$work/badge1.out"

# Case 2
check "send exits 1 when the badge goes away" test "$(val send2.rc)" = 1 || show send2.err
check "the badge took exactly 3 reports before it went" test "$(awk '$2 == "report"' "$work/gone.log" | wc -l)" -eq 3
# The removal lands during the pause after report 3, or (on a slow guest) a
# little later; from the first failure on, every write must fail.
first=$(awk '/^report [0-9]+ of [0-9]+ failed:/ { print $2; exit }' "$work/send2.err")
check "writes fail from the removal on (first failure: report ${first:-none})" test "${first:-0}" -ge 4
check "every report was attempted, each after the first failure failed" \
    awk -v n="$reports" -v f="${first:-0}" '/^report [0-9]+ of [0-9]+ / { c++; if ($2 > f && $5 != "failed:") exit 1 }
        END { exit c != n }' "$work/send2.err"
check "the failure is reported with its reason" \
    grep -q "^ravokit-cli: sending failed: report ${first:-0} of $reports: ." "$work/send2.err"
show send2.err | tail -n 4

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
