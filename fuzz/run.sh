#!/usr/bin/env bash
# Builds one fuzz target and runs it for a given time:
#
#   fuzz/run.sh TARGET SECONDS [libFuzzer options...]
#
# TARGET is settings, font, upload or cli. The seeds in fuzz/corpus/TARGET are
# read, never changed; new inputs go to build-fuzz/corpus/TARGET and a crash to
# build-fuzz/artifacts/TARGET/. Replay a crash with
#   build-fuzz/fuzz/TARGET_fuzzer FILE
# The run takes one core at the lowest priority.
set -euo pipefail
cd "$(dirname "$0")/.."

usage="usage: fuzz/run.sh settings|font|upload|cli SECONDS [libFuzzer options...]"
target=${1:?$usage}
seconds=${2:?$usage}
shift 2
case $target in
  settings|cli) max_len=4096 ;;
  upload) max_len=8192 ;;
  font) max_len=16384 ;;  # raw font data and texts beyond the rendered length
  *) echo "$usage" >&2; exit 2 ;;
esac

scripts/deps.sh clang-14 libclang-rt-14-dev
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${target}_fuzzer"

work=build-fuzz/corpus/$target
artifacts=build-fuzz/artifacts/$target/
mkdir -p "$work" "$artifacts"
# The targets write small files on every input; on a disk the settings save's
# fsync would set the pace, in memory it costs nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  tmp=$(mktemp -d /dev/shm/ravokit-fuzz-XXXXXX)
else
  tmp=$(mktemp -d "$PWD/build-fuzz/tmp-XXXXXX")
fi
trap 'rm -rf "$tmp"' EXIT

options=(-max_total_time="$seconds" -max_len="$max_len" -timeout=20 -artifact_prefix="$artifacts" -print_final_stats=1)
if [ -f "fuzz/$target.dict" ]; then
  options+=(-dict="fuzz/$target.dict")
fi
TMPDIR=$tmp nice -n 19 "build-fuzz/fuzz/${target}_fuzzer" "${options[@]}" "$@" "$work" "fuzz/corpus/$target"
