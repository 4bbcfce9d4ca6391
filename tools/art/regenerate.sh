#!/usr/bin/env bash
# Regenerates every picture of Ravokit: builds ravokit-artgen and lets it
# redraw assets/pictures/*.png and assets/pictures/pictures.qrc. The output is
# the same from run to run, so `git status` afterwards shows only real changes.
#
# Usage: tools/art/regenerate.sh [--mock FILE.png]
#   --mock FILE.png  also writes a mock of the main window (for review only)
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target ravokit-artgen
export QT_QPA_PLATFORM=offscreen
build/bin/ravokit-artgen assets/pictures
if [ "${1:-}" = "--mock" ] && [ -n "${2:-}" ]; then
  build/bin/ravokit-artgen --mock "$2"
fi
echo "Pictures written to assets/pictures/"
