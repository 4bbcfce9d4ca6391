#!/usr/bin/env bash
# Builds Ravokit (installing missing Debian packages first) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
if [ -x build/bin/ravokit ]; then
  exec build/bin/ravokit "$@"
fi
# Until the desktop program is built, show what the command-line companion does.
exec build/bin/ravokit-cli --help
