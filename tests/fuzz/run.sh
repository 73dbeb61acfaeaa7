#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer,
# libFuzzer) in build/fuzz and runs each for a fixed time, starting from its
# committed seeds. Inputs the run finds go to build/fuzz/corpus, findings to
# build/fuzz/findings; the repository's corpus is never written.
#   tests/fuzz/run.sh SECONDS [TARGET...]
#   KAEL3_FUZZ_RUNS=N tests/fuzz/run.sh SECONDS ...   also stop each after N executions
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
seconds="${1:?usage: tests/fuzz/run.sh SECONDS [TARGET...]}"
shift
# KAEL3_FUZZ_SANITIZERS=undefined builds a second set without AddressSanitizer,
# many times faster on the map targets (see CMakeLists.txt), for long runs.
sanitizers="${KAEL3_FUZZ_SANITIZERS:-address,undefined}"
build="$root/build/fuzz"
[ "$sanitizers" = "address,undefined" ] || build="$root/build/fuzz-${sanitizers//,/-}"

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed; the fuzz targets are skipped (./build.sh installs it)" >&2
  exit 0
fi

export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKAEL3_FUZZ_SANITIZERS="$sanitizers" >/dev/null
cmake --build "$build" -j 2

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=($(sed -n '/^set(KAEL3_FUZZ_TARGETS/,/)/p' tests/fuzz/CMakeLists.txt | tr -d '()' |
    grep -o 'fuzz_[a-z_]*'))
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/fuzz/lsan.supp:print_suppressions=0}"
runs=()
[ -n "${KAEL3_FUZZ_RUNS:-}" ] && runs=(-runs="$KAEL3_FUZZ_RUNS")
mkdir -p "$build/findings"
failed=()
for t in "${targets[@]}"; do
  work="$build/corpus/$t"
  log="$build/findings/$t.log"
  mkdir -p "$work"
  start=$(date +%s)
  # New inputs go to the first folder; the seeds are only read. Slow units
  # count as hangs only far above any real input, so a busy machine is no failure.
  # No reader needs one allocation above 256 MB (the largest picture is 64 MB):
  # a file that asks for more is a finding even when the memory is there.
  if "$build/$t" "$work" "tests/fuzz/corpus/$t" -dict="tests/fuzz/dict/$t.dict" -max_total_time="$seconds" \
    "${runs[@]}" -timeout=120 -rss_limit_mb=2048 -malloc_limit_mb=256 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$t-" >"$log" 2>&1; then
    status="no finding"
  else
    status="FINDING (see $log)"
    failed+=("$t")
  fi
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz: $t: ${execs:-?} executions in $(($(date +%s) - start)) s, $status"
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]}" >&2
  exit 1
fi
