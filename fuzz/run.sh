#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, ASan and UBSan, and runs each for SECONDS
# (default 20) from the corpus kept in the repository. New inputs and any crash go to a scratch
# folder, which is named at the end if something was found. Usage: fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSPIRONA_FUZZ=ON -DBUILD_TESTING=OFF -DSPIRONA_BENCHMARKS=OFF >/dev/null
targets=(fuzz_text_to_number fuzz_replay_script fuzz_calc_options fuzz_nec_report fuzz_touchstone)
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}" >/dev/null

scratch=$(mktemp -d)
# The report reader starts from the real reports the tests read.
mkdir "$scratch/nec_reports" && cp tests/nec/*.out "$scratch/nec_reports"
# The Touchstone reader from the analysers' files the tests read and a few odd ones, with the
# format's words to splice in.
mkdir "$scratch/touchstone" && cp tests/touchstone/* fuzz/corpus/touchstone/* "$scratch/touchstone"
declare -A seeds=([fuzz_text_to_number]=fuzz/corpus/text_to_number
                  [fuzz_replay_script]=tests/replay
                  [fuzz_calc_options]=fuzz/corpus/calc_options
                  [fuzz_nec_report]=$scratch/nec_reports
                  [fuzz_touchstone]=$scratch/touchstone)
declare -A options=([fuzz_touchstone]=-dict=fuzz/touchstone.dict)
for target in "${targets[@]}"; do
    mkdir -p "$scratch/$target"
    if ! build-fuzz/fuzz/$target -max_total_time="$seconds" -print_final_stats=1 \
        ${options[$target]:-} \
        -artifact_prefix="$scratch/$target/" "$scratch/$target" "${seeds[$target]}" \
        >"$scratch/$target.log" 2>&1; then
        tail -40 "$scratch/$target.log"
        echo "$target found a failure; its input and log are in $scratch"
        exit 1
    fi
    runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$scratch/$target.log")
    echo "$target: $runs runs in ${seconds}s, nothing found"
done
rm -rf "$scratch"
