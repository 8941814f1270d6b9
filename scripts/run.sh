#!/usr/bin/env bash
# Sets up the machine, builds the program and starts it from its program folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
exec "${KARVO_BUILD_DIR:-$root/build}/program/karvo" "$@"
