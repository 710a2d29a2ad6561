# Shared steps of scripts/fuzz-check and scripts/fuzz-long (sourced).
# FUZZ_TARGETS="loader run" picks targets.
read -r -a fuzz_targets <<<"${FUZZ_TARGETS:-tokenizer loader input_reader command_line run file_check export round_trip}"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
# fontconfig keeps its configuration for the life of the process.
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0

build_fuzz_targets() {
  cmake --preset fuzz >/dev/null
  local targets=()
  for target in "${fuzz_targets[@]}"; do targets+=(--target "fuzz_$target"); done
  cmake --build --preset fuzz -j "${JOBS:-2}" "${targets[@]}"
}

# Runs every saved corpus and regression input once; any finding fails.
replay_saved_inputs() {
  local target=$1 binary=build/fuzz/fuzz/fuzz_$1 inputs=()
  for dir in fuzz/corpus/$target fuzz/regressions/$target; do
    [ -d "$dir" ] && while IFS= read -r -d '' file; do inputs+=("$file"); done \
      < <(find "$PWD/$dir" -type f ! -name '.*' -print0)
  done
  echo "-- $target: replaying ${#inputs[@]} saved inputs"
  [ "${#inputs[@]}" -eq 0 ] && return 0
  "$binary" -timeout=10 -rss_limit_mb=2048 "${inputs[@]}" >"build/fuzz/replay-$target.log" 2>&1 ||
    { tail -60 "build/fuzz/replay-$target.log"; return 1; }
}

# fuzz_target TARGET SECONDS [PREFIX...]: fuzzes into a scratch corpus seeded
# from the saved one; new inputs stay in build/fuzz/, findings go to
# build/fuzz/artifacts-TARGET/.
fuzz_target() {
  local target=$1 seconds=$2
  shift 2
  # Absolute paths: the whole-program target works in a directory of its own.
  local work=$PWD/build/fuzz/corpus-$target artifacts=$PWD/build/fuzz/artifacts-$target
  mkdir -p "$work" "$artifacts"
  cp -n fuzz/corpus/"$target"/* "$work"/ 2>/dev/null || true
  "$@" "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -rss_limit_mb=2048 -dict="$PWD/fuzz/dict/zellnetz.dict" -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$work" >"build/fuzz/fuzz-$target.log" 2>&1 ||
    { tail -60 "build/fuzz/fuzz-$target.log"; return 1; }
}

# Prints the executions and the coverage reached by the last run.
summarize_run() {
  local log=build/fuzz/fuzz-$1.log
  local last execs
  last=$(grep -E '^#[0-9]+.*(cov|ft):' "$log" | tail -1 || true)
  execs=$(grep -E 'stat::number_of_executed_units' "$log" | awk '{print $2}' || true)
  echo "-- $1: executions ${execs:-?}; last status: ${last:-none}"
}
