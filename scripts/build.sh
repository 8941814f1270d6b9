#!/usr/bin/env bash
# Configures and builds into build/ (or $KARVO_BUILD_DIR): every target, or
# only the targets that KARVO_TARGETS names (separated by blanks). The
# program's build options come first and extra arguments go to CMake after
# them, so that an argument given wins; the run command and the test command
# configure alike and never rebuild what the other built.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KARVO_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${KARVO_BUILD_TYPE:-RelWithDebInfo}" \
    -DKARVO_WERROR=ON -DKARVO_SANITIZE=OFF -DKARVO_BUILD_GUI=ON "$@" >/dev/null
targets=()
for t in ${KARVO_TARGETS:-}; do
  targets+=(--target "$t")
done
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
