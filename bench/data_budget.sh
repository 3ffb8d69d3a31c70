#!/usr/bin/env bash
# Runs the content readers (DataGame) and RapidXML side by side on the same bytes (bench_data.cpp),
# repetitions interleaved so that a busy machine slows both alike, and prints the medians (CPU time) and
# DataGame's ratios to RapidXML, whose budget is 2 on the demo adventure under res/ and on the generated
# 500-room pack: from the folder against RapidXML on the same files read from disk, and from memory against
# RapidXML on the same bytes in memory. ReadFiles, the floor of reading the files alone, is shown for scale.
# Usage: bench/data_budget.sh [path/to/bench_data] [repetitions] (default: build/bench/bench_data, 15;
# build it in Release for figures worth quoting).
set -euo pipefail
bin="${1:-build/bench/bench_data}"
repetitions="${2:-15}"
"$bin" --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_min_time=0.1 --benchmark_color=false 2>/dev/null |
  awk '
    # The console format (the benchmarks differ in their counters, which the CSV one refuses):
    # name, real time, unit, CPU time, unit.
    $1 ~ /_median$/ && $5 == "ms" {
      name = $1; sub(/_median$/, "", name); sub(/^BM_/, "", name)
      ms[name] = $4
    }
    END {
      split("DemoContent GeneratedPack", sets, " ")
      for (i = 1; i <= 2; ++i) {
        s = sets[i]
        if (!((s "_DataGame") in ms)) continue
        printf "%s: ReadFiles %.3f ms\n", s, ms[s "_ReadFiles"]
        for (j = 0; j < 2; ++j) {
          how = j ? "InMemory" : ""
          ratio = ms[s "_DataGame" how] / ms[s "_RapidXml" how]
          printf "  DataGame%s %.3f ms / RapidXml%s %.3f ms = %.2f (budget 2: %s)\n", how,
                 ms[s "_DataGame" how], how, ms[s "_RapidXml" how], ratio, ratio <= 2 ? "within" : "OVER"
        }
      }
    }'
