#!/usr/bin/env bash
# Builds Ravokit with its tests (installing missing Debian packages first) and
# runs them. Pass "asan" to build and test under the sanitizers instead.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
# The font sources let the tests check that the fonts regenerate byte for byte.
scripts/deps.sh libfreetype-dev xfonts-base xfonts-terminus
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j"$(nproc)"
