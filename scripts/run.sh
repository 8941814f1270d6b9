#!/usr/bin/env bash
# Sets up the machine, builds the program folder (the program, the update's
# extractor, the data and templates; no test) and starts the program from it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
KARVO_TARGETS=karvo_program_folder "$root/scripts/build.sh"
exec "${KARVO_BUILD_DIR:-$root/build}/program/karvo" "$@"
