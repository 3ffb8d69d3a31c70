#!/usr/bin/env bash
# Runs the layout reader and RapidXML side by side on the same bytes (bench_layout.cpp), repetitions
# interleaved so that a busy machine slows both alike, and prints the medians (CPU time) and the reader's
# ratios to RapidXML: to its DOM parse with default flags (as the game reads its other content files), which
# the budget is about (1.5 on res/, 2 on the generated layout), and, for scale, to parse_non_destructive.
# Last, the whole first read (files read and parsed) against reading the same files and parsing them with
# RapidXML: what an author or a player waits for either way.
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
      us[name] = $4
    }
    END {
      split("res generated", sets, " "); budget["res"] = 1.5; budget["generated"] = 2
      for (i = 1; i <= 2; ++i) {
        s = sets[i]
        printf "%s: FirstRead %.1f us (ReadFiles %.1f us), Parse %.1f us, RapidXmlDom %.1f us, " \
               "RapidXmlNonDestructive %.1f us\n", s, us["FirstRead/" s], us["ReadFiles/" s], us["Parse/" s],
               us["RapidXmlDom/" s], us["RapidXmlNonDestructive/" s]
        ratio = us["Parse/" s] / us["RapidXmlDom/" s]
        printf "  Parse / RapidXmlDom = %.2f (budget %.1f: %s); Parse / RapidXmlNonDestructive = %.2f\n",
               ratio, budget[s], ratio <= budget[s] ? "within" : "OVER",
               us["Parse/" s] / us["RapidXmlNonDestructive/" s]
        printf "  FirstRead / (ReadFiles + RapidXmlDom) = %.2f\n",
               us["FirstRead/" s] / (us["ReadFiles/" s] + us["RapidXmlDom/" s])
      }
    }'
