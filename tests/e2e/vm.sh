#!/usr/bin/env bash
# Runs a shell script inside a throw-away Linux guest that has /dev/uhid.
#
# The build machine's own kernel may lack uhid, so the guest boots Debian's
# kernel (package linux-image-amd64, downloaded with apt-get and unpacked into
# the cache, never installed) under qemu-system-x86_64. The host's / is
# mounted read-only over 9p and chrooted into, so host-built programs run
# unchanged; WORKDIR is mounted read-write at the same path. The guest
# starts from a small initramfs (busybox-static and the needed modules).
#
# usage: vm.sh [-c CACHE] [-t SECONDS] [-k] WORKDIR SCRIPT
#   SCRIPT runs in the guest as "sh SCRIPT" with WORKDIR as its working
#   folder; its output goes to WORKDIR/guest.out, the serial console to
#   WORKDIR/console.log. Exit status: the script's, 1 when the guest did not
#   finish, 77 when this machine cannot run a VM (the reason on stderr).
#   TMPDIR in the guest is WORKDIR/.tmp.
#   -k uses KVM (software emulation otherwise: KVM cannot boot a stock kernel
#   on some machines).
set -euo pipefail

SKIP=77
here=$(cd "$(dirname "$0")" && pwd)
cache=${RAVOKIT_VM_CACHE:-$here/../../.cache/e2e-vm}
timeout_s=240
accel=tcg
while getopts c:t:k opt; do
    case $opt in
    c) cache=$OPTARG ;;
    t) timeout_s=$OPTARG ;;
    k) accel=kvm ;;
    *) echo "usage: vm.sh [-c CACHE] [-t SECONDS] [-k] WORKDIR SCRIPT" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -eq 2 ] || { echo "usage: vm.sh [-c CACHE] [-t SECONDS] [-k] WORKDIR SCRIPT" >&2; exit 2; }
work=$(cd "$1" && pwd)
script=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")

skip() { echo "SKIP: cannot run the test VM: $*" >&2; exit $SKIP; }
log() { echo "vm.sh: $*" >&2; }

case $script in
"$work"/*) ;;
*) echo "vm.sh: SCRIPT must lie inside WORKDIR" >&2; exit 2 ;;
esac

# --- packages ---------------------------------------------------------------
need=()
command -v qemu-system-x86_64 >/dev/null || need+=(qemu-system-x86)
dpkg-query -W -f='${Status}' busybox-static 2>/dev/null | grep -q "install ok installed" || need+=(busybox-static)
command -v cpio >/dev/null || need+=(cpio)
command -v xz >/dev/null || need+=(xz-utils)
if [ ${#need[@]} -gt 0 ]; then
    log "installing ${need[*]}"
    [ "$(id -u)" -eq 0 ] || skip "missing packages ${need[*]} and not root"
    { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}"; } >&2 \
        || skip "cannot install ${need[*]}"
fi

# --- kernel -------------------------------------------------------------------
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
kpkg=$(apt-cache depends linux-image-amd64 2>/dev/null | awk '/Depends: linux-image-[0-9]/ { print $2; exit }' || true)
if [ -z "$kpkg" ]; then
    apt-get update -qq >&2 || true
    kpkg=$(apt-cache depends linux-image-amd64 2>/dev/null | awk '/Depends: linux-image-[0-9]/ { print $2; exit }' || true)
fi
if [ -z "$kpkg" ]; then  # offline: a kernel fetched earlier will do
    cached=$(ls -d "$cache"/linux-image-*-amd64 2>/dev/null | tail -n1 || true)
    [ -n "$cached" ] && kpkg=$(basename "$cached")
fi
[ -n "$kpkg" ] || skip "the package registry does not name the kernel package of linux-image-amd64"
kver=${kpkg#linux-image-}
kroot=$cache/$kpkg
exec 9>"$cache/.lock"
flock 9  # one fetch at a time when several runs share the cache
if [ ! -f "$kroot/vmlinux" ]; then
    log "fetching $kpkg"
    rm -rf "$kroot" "$cache/deb" && mkdir -p "$cache/deb"
    (cd "$cache/deb" && apt-get download "$kpkg" >/dev/null 2>&1) || skip "cannot download $kpkg"
    dpkg-deb -x "$cache"/deb/*.deb "$kroot.tmp"
    rm -rf "$cache/deb"
    # Boot the ELF kernel through its PVH entry: no real-mode set-up and no
    # decompression in the (emulated) guest. The bzImage's setup header says
    # where the compressed payload lies.
    bz=$kroot.tmp/boot/vmlinuz-$kver
    u8() { od -An -tu1 -j "$2" -N1 "$1" | tr -d ' '; }
    u32() { od -An -tu4 -j "$2" -N4 "$1" | tr -d ' '; }
    setup_sects=$(u8 "$bz" $((0x1f1)))
    payload_offset=$(u32 "$bz" $((0x248)))
    payload_length=$(u32 "$bz" $((0x24c)))
    start=$(((setup_sects + 1) * 512 + payload_offset))
    tail -c +$((start + 1)) "$bz" | head -c "$payload_length" | xz -dc > "$kroot.tmp/vmlinux" 2>/dev/null || true
    if ! head -c 4 "$kroot.tmp/vmlinux" | grep -q ELF; then
        log "no ELF kernel in the bzImage; booting the bzImage"
        rm -f "$kroot.tmp/vmlinux"
        ln -s "boot/vmlinuz-$kver" "$kroot.tmp/vmlinux"
    fi
    mv "$kroot.tmp" "$kroot"
fi
flock -u 9

# --- initramfs ----------------------------------------------------------------
moddir=$kroot/lib/modules/$kver
declare -A seen=()
order=()
add_module() {
    local name=${1//-/_} file dep deps
    [ -n "${seen[$name]:-}" ] && return
    seen[$name]=1
    file=$(find "$moddir" -name "$name.ko" -o -name "${name//_/-}.ko" | head -n1)
    if [ -z "$file" ]; then
        grep -q "/${name}.ko\$\|/${name//_/-}.ko\$" "$moddir/modules.builtin" 2>/dev/null && return
        echo "vm.sh: module $name not found in $kpkg" >&2; exit 1
    fi
    deps=$(tr '\0' '\n' < "$file" | sed -n 's/^depends=//p' | tr ',' ' ')
    for dep in $deps; do add_module "$dep"; done
    order+=("$file")
}
for m in virtio_pci 9pnet_virtio 9p uhid hid_generic; do add_module "$m"; done

initrd=$work/.vm-initrd
rm -rf "$initrd" && mkdir -p "$initrd"/{bin,sbin,usr/bin,usr/sbin,proc,sys,dev,newroot,modules}
cp /bin/busybox "$initrd/bin/busybox"
i=0
for f in "${order[@]}"; do
    cp "$f" "$initrd/modules/$(printf %02d $i)-$(basename "$f")"
    i=$((i + 1))
done
cat > "$initrd/init" <<'INIT'
#!/bin/busybox sh
/bin/busybox --install -s
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
for m in /modules/*.ko; do insmod "$m" || echo "guest: cannot load $m"; done
opts=trans=virtio,version=9p2000.L,msize=262144
mount -t 9p -o $opts,ro,cache=loose hostroot /newroot || echo "guest: cannot mount the host's root"
mount -t 9p -o $opts work "/newroot$RAVOKIT_WORK" || echo "guest: cannot mount $RAVOKIT_WORK"
mount -t proc proc /newroot/proc
mount -t sysfs sys /newroot/sys
mount -t devtmpfs dev /newroot/dev
# A fresh /tmp, unless the work lies there (a checkout under /tmp): then the
# host's /tmp stays visible, read-only, and TMPDIR points into the work.
case "$RAVOKIT_WORK" in /tmp/*) ;; *) mount -t tmpfs tmp /newroot/tmp ;; esac
mount -t tmpfs run /newroot/run
echo "guest: running the script"
cd "/newroot$RAVOKIT_WORK"
chroot /newroot /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin HOME=/root TMPDIR="$RAVOKIT_WORK/.tmp" \
    /bin/sh -c 'cd "$1" && exec sh "$2"' sh "$RAVOKIT_WORK" "$RAVOKIT_SCRIPT" \
    > "/newroot$RAVOKIT_WORK/guest.out" 2>&1
echo $? > "/newroot$RAVOKIT_WORK/guest.rc"
cd /
sync
umount "/newroot$RAVOKIT_WORK"
echo "guest: done"
poweroff -f
INIT
chmod +x "$initrd/init"
(cd "$initrd" && find . | cpio -o -H newc --quiet | gzip -1) > "$work/.vm-initrd.cpio.gz"
rm -rf "$initrd"

# --- boot ---------------------------------------------------------------------
rm -rf "$work/guest.rc" "$work/guest.out" "$work/.tmp"
mkdir -p "$work/.tmp"
log "booting $kpkg ($accel) for $(basename "$script")"
set +e
timeout "$timeout_s" qemu-system-x86_64 \
    -machine pc,accel=$accel -cpu qemu64 -m 768M -smp 1 \
    -display none -monitor none -serial "file:$work/console.log" -no-reboot \
    -kernel "$kroot/vmlinux" -initrd "$work/.vm-initrd.cpio.gz" \
    -append "console=ttyS0 ${RAVOKIT_VM_QUIET-quiet} panic=-1 RAVOKIT_WORK=$work RAVOKIT_SCRIPT=$script" \
    -virtfs local,path=/,mount_tag=hostroot,security_model=none,readonly=on,multidevs=remap \
    -virtfs "local,path=$work,mount_tag=work,security_model=none,multidevs=remap" \
    < /dev/null > "$work/qemu.out" 2>&1
qemu_rc=$?
set -e
rm -f "$work/.vm-initrd.cpio.gz"
if [ -f "$work/guest.rc" ]; then
    exit "$(cat "$work/guest.rc")"
fi
if [ ! -s "$work/console.log" ] && [ $qemu_rc -ne 124 ]; then
    cat "$work/qemu.out" >&2
    skip "qemu-system-x86_64 did not start (exit $qemu_rc)"
fi
echo "vm.sh: the guest did not finish (qemu exit $qemu_rc$([ $qemu_rc -eq 124 ] && echo ", timed out after ${timeout_s} s")); console:" >&2
tail -n 40 "$work/console.log" >&2
exit 1
