#!/usr/bin/env bash
# Sets up the machine, checks that the folders stack as the floors do
# (scripts/comprova_capes.py) and that the generated files are what their
# generators write (the report templates, the provinces' map), builds
# everything with warnings as errors and runs every test; then builds
# everything again with AddressSanitizer/UBSan and runs every test there
# (core, documents and windows), leak detection on.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
# The folders stack as the floors do (no include into a higher floor).
python3 "$root/scripts/comprova_capes.py"
# The committed report templates and map are what their generators write.
python3 "$root/scripts/plantilles.py" --comprova
python3 "$root/scripts/make_mapa_zones.py" --comprova
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

KARVO_BUILD_DIR="$root/build" "$root/scripts/build.sh"
ctest --test-dir "$root/build" --output-on-failure --parallel "$jobs"

KARVO_BUILD_DIR="$root/build-asan" KARVO_BUILD_TYPE=Debug "$root/scripts/build.sh" -DKARVO_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" \
    ctest --test-dir "$root/build-asan" --output-on-failure --parallel "$jobs"
