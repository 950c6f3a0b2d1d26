#!/usr/bin/env bash
# Builds the fuzz targets (clang 16, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each of them for the given time, all
# at once, on top of the seed corpus in fuzz/corpus.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     (default: 60 seconds, every target)
#
# TARGET is mml, snd, round_trip, lsp or import. FUZZ_JOBS=n runs n fuzzing processes per
# target (default 1). Inputs that found new coverage are kept in
# build-fuzz/corpus/<target>, so later runs go on from there; an input that
# breaks a promise or crashes is saved in build-fuzz/findings/<target>/ and the
# script fails (each run starts with an empty findings folder: copy a finding
# out first). Turn each finding into a named fixture in tests/robustness.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(mml snd round_trip lsp import)
jobs=${FUZZ_JOBS:-1}
build=${FUZZ_BUILD:-build-fuzz}

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=fuzz/toolchain.cmake -DTONE_FUZZ=ON \
  -DTONE_DESKTOP=OFF -DTONE_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target "${targets[@]/%/_fuzz}" -j"$(nproc)"

# The longest input each target is given: an MML file of a few lines, an SND
# file a little over two full streams, the decisions for a tune that fills
# its streams (two bytes a decision), a session of a few messages.
declare -A max_len=([mml]=4096 [snd]=4400 [round_trip]=16384 [lsp]=8192 [import]=16384)
declare -A seeds=([mml]=mml [snd]=snd [round_trip]=round_trip [lsp]=lsp [import]=import)

pids=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings"
  options=(-max_total_time="$seconds" -max_len="${max_len[$target]}" -timeout=10 -rss_limit_mb=2048
           -print_final_stats=1 -artifact_prefix="$findings/")
  [ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
  if ((jobs > 1)); then options+=(-fork="$jobs" -ignore_crashes=1); fi
  log="$build/fuzz-$target.log"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/fuzz/${target}_fuzz" "${options[@]}" "$corpus" "fuzz/corpus/${seeds[$target]}" >"$log" 2>&1 &
  pids+=($!)
  echo "fuzzing $target for ${seconds}s (pid $!, log $log)"
done

status=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  wait "${pids[$i]}" || status=1
  log="$build/fuzz-$target.log"
  # The last status line: "#<executions> ... cov: <edges> ft: <features> ...".
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  runs=$(sed -E 's/^#([0-9]+).*/\1/' <<<"$last")
  coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' <<<"$last" || true)
  echo "$target: ${runs:-0} executions, ${coverage:-no coverage line}"
  if compgen -G "$build/findings/$target/*" >/dev/null; then
    echo "$target: FINDINGS in $build/findings/$target:" && ls "$build/findings/$target"
    status=1
  fi
done
exit $status
