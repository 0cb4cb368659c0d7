#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time on
# seeds made at run time. Fails when any target finds a crash, a leak, a hang
# (over 10 s for one input) or runs out of memory; the input that did it is
# kept under the build directory's artifacts/.
#   fuzz/run.sh [SECONDS]      default 60 seconds per target
#   QV_FUZZ_BUILD=DIR          build directory (default build-fuzz)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="${QV_FUZZ_BUILD:-$root/build-fuzz}"
targets=(fuzz_fileset fuzz_reference fuzz_lister fuzz_tsv fuzz_markup fuzz_osis fuzz_usfm
  fuzz_state fuzz_font_string fuzz_dialog_items fuzz_filepick_name fuzz_folder_file
  fuzz_search_phrase fuzz_config_record fuzz_settings)

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQV_FUZZ=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}" fuzz_seeds

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/fuzz/fuzz_seeds" "$work/seeds"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=()
for target in "${targets[@]}"; do
  name="${target#fuzz_}"
  corpus="$build/corpus/$name"
  artifacts="$build/artifacts/$name"
  mkdir -p "$corpus" "$artifacts"
  log="$build/$target.log"
  echo "== $target: ${seconds}s"
  if (cd "$work" && "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" \
      "$corpus" "$work/seeds/$name") >"$log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)|^#[0-9]+ *DONE' "$log" || true
  else
    echo "$target FAILED (log: $log, inputs: $artifacts)"
    tail -n 60 "$log"
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing failed: ${failed[*]}"
  exit 1
fi
echo "fuzzing: all ${#targets[@]} targets ran ${seconds}s without a finding"
