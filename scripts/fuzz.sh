#!/usr/bin/env bash
# Builds every fuzz target (clang, libFuzzer, address and undefined-behaviour sanitizers, in
# build/fuzz), runs each once over its pathological seeds, then fuzzes each for its share of
# SECONDS (default 180, at least 5 s a target). A crash, hang, leak or memory blow-up in any
# target fails the run; the others still run. Prints the executions per target.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -uo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-180}"
shift || true
build="${FUZZ_BUILD:-build/fuzz}"
jobs="${JOBS:-$(nproc)}"
max_len=16384

if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLB_FUZZ=ON -DLB_BENCH=OFF || exit 1
fi
cmake --build "$build" -j "$jobs" --target fuzz_targets || exit 1

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/tests/fuzz/*_fuzz; do
    [ -x "$exe" ] && targets+=("$(basename "$exe")")
  done
fi
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no targets built"; exit 1; }
share=$((seconds / ${#targets[@]}))
[ "$share" -lt 5 ] && share=5

corpus="$build/corpus"
python3 scripts/fuzz-seeds.py "$corpus" "$max_len" || exit 1
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
flags=(-timeout=20 -rss_limit_mb=2560 -malloc_limit_mb=2048 -print_final_stats=1)

failed=()
summary=()
for t in "${targets[@]}"; do
  exe="$build/tests/fuzz/$t"
  dir="$corpus/$t"
  mkdir -p "$dir/seeds" "$dir/big"
  # Seeds kept beside the sources (other targets may bring their own).
  [ -d "tests/fuzz/seeds/$t" ] && cp -r "tests/fuzz/seeds/$t/." "$dir/seeds/"
  log="$build/$t.log"
  echo "== $t: ${share}s"
  # A picture decodes in milliseconds; one that takes seconds is a finding (a decoder loop).
  flags[0]=-timeout=20
  [ "$t" = picture_fuzz ] && flags[0]=-timeout=5
  ok=1
  mapfile -t big < <(find "$dir/big" -type f | sort)
  if [ ${#big[@]} -gt 0 ]; then
    if ! "$exe" "${flags[@]}" -artifact_prefix="$build/$t-" "${big[@]}" >"$log.big" 2>&1; then
      echo "   FINDING in the pathological seeds:"; tail -30 "$log.big"; ok=0
    fi
  fi
  if ! "$exe" "$dir/seeds" "${flags[@]}" -max_len="$max_len" -max_total_time="$share" \
      -artifact_prefix="$build/$t-" >"$log" 2>&1; then
    echo "   FINDING while fuzzing (artifacts: $build/$t-*):"; tail -40 "$log"; ok=0
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  summary+=("$(printf '%-24s %10s executions in %ss, %d pathological seeds' "$t" "${runs:-?}" \
    "$share" "${#big[@]}")")
  [ "$ok" -eq 1 ] || failed+=("$t")
done

echo "== fuzz summary"
printf '   %s\n' "${summary[@]}"
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: findings in ${failed[*]}"
  exit 1
fi
echo "fuzz: no findings"
