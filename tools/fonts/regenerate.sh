#!/usr/bin/env bash
# Regenerates the three badge fonts in assets/fonts/ from their recipes in
# assets/fonts/src/, byte for byte, and the specimen picture docs/fonts.png.
# Installs what the generator needs when it is missing: FreeType and the
# Debian packages of the source fonts (xfonts-terminus, xfonts-base).
# Usage: tools/fonts/regenerate.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/deps.sh libfreetype-dev xfonts-base xfonts-terminus
cmake --preset default >/dev/null
cmake --build --preset default -j2 --target ravokit-fontgen ravokit-fontspecimen
for font in KOVA_10 KOVA_07R KOVA_07; do
  build/bin/ravokit-fontgen "assets/fonts/src/$font.txt" "assets/fonts/$font.hft"
done
build/bin/ravokit-fontspecimen assets/fonts docs/fonts.png
