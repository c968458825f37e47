#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice:
# a normal build, and one under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"

status=0
run_suite() {
  local dir=$1; shift
  echo "== build $(basename "$dir")"
  "$root/scripts/build.sh" "$dir" "$@"
  echo "== test $(basename "$dir")"
  ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" || status=1
}
run_suite "$root/build"
run_suite "$root/build-asan" -DZELMIE_SANITIZE=ON -DZELMIE_BENCHMARKS=OFF
exit $status
