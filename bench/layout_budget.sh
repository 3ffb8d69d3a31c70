#!/usr/bin/env bash
# Runs the layout reader and RapidXML side by side on the same bytes (bench_layout.cpp), repetitions
# interleaved so that a busy machine slows both alike, and prints the medians and the reader's ratios to the
# faster RapidXML parse against its budget: 1.5 on res/, 2 on the generated layout.
# Usage: bench/layout_budget.sh [path/to/bench_layout] (default: build/bench/bench_layout; build it in
# Release for figures worth quoting).
set -euo pipefail
bin="${1:-build/bench/bench_layout}"
"$bin" --benchmark_filter='Parse|RapidXml|FirstRead|ReadFiles' --benchmark_repetitions=15 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.1 --benchmark_format=csv 2>/dev/null |
  awk -F, '
    $1 ~ /_median"?$/ {
      name = $1; gsub(/"/, "", name); sub(/_median$/, "", name); sub(/^BM_/, "", name)
      us[name] = $3; printf "%-36s %9.1f us\n", name, $3
    }
    END {
      split("res generated", sets, " "); budget["res"] = 1.5; budget["generated"] = 2
      for (i = 1; i <= 2; ++i) {
        s = sets[i]; rapid = us["RapidXmlDom/" s]
        if (us["RapidXmlNonDestructive/" s] < rapid) rapid = us["RapidXmlNonDestructive/" s]
        ratio = us["Parse/" s] / rapid
        printf "%-10s Parse / fastest RapidXML = %.2f (budget %.1f): %s\n", s, ratio, budget[s],
               ratio <= budget[s] ? "within" : "OVER"
      }
    }'
