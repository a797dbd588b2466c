#!/usr/bin/env bash
# Builds the fuzz targets and runs each for SECONDS (10 by default), under the sanitizers.
#   tools/setup/fuzz.sh [SECONDS]
# A failing input is left in build/fuzz/tests/fuzz/found/; run the target on it to see the fault.
# CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL limit the jobs, as for ./test.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/../.."
seconds=${1:-10}
cmake --preset fuzz --log-level=WARNING -DKORVATH_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build build/fuzz --target fuzz
export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-19
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir build/fuzz --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
