#!/usr/bin/env bash
# Builds Ravokit (installing missing Debian packages first) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec build/bin/ravokit "$@"
