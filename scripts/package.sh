#!/usr/bin/env bash
# Builds Ravokit (installing missing Debian packages first) and makes its
# Debian package, build/ravokit_<version>_<arch>.deb. Install it with
#   sudo apt install ./build/ravokit_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
cd build
cpack -G DEB
