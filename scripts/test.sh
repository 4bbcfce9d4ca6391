#!/usr/bin/env bash
# Builds Ravokit with its tests (installing missing Debian packages first) and
# runs them. Pass "asan" to build and test under the sanitizers instead.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
scripts/deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j"$(nproc)"
