#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, address and undefined-behaviour sanitizers) and
# runs each for SECONDS (default 60). Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${FUZZ_BUILD:-build/fuzz}"

if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLB_FUZZ=ON -DLB_BENCH=OFF
fi
cmake --build "$build" -j "$(nproc)" --target corelib_fuzz

# A small seed corpus: one valid input per decoder (the first byte picks the decoder).
corpus="$build/corpus/corelib"
mkdir -p "$corpus"
printf '\000eyJhIjoiw6kifQ==' >"$corpus/base64"
printf '\0010AFF10ab' >"$corpus/hex"
printf '\002caf\\u00e9 \\ud83d\\ude00 \\u12' >"$corpus/escape"
printf '\003BQAAAEJaaDkxQVkmU1kZMWU9AAAAgQACRKAAIZpoM00HM4u5IpwoSAyYsp6A' >"$corpus/zip"
printf '\004{"m":[0,-1,2.5,null],"IsOpen":true,"s":"\\u00e9"}' >"$corpus/json"

# Findings (crash-*, timeout-*, oom-*) land in the build folder; a finding fails the run.
"$build/tests/fuzz/corelib_fuzz" "$corpus" -max_total_time="$seconds" -timeout=10 \
  -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 -artifact_prefix="$build/"
