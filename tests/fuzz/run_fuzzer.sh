#!/usr/bin/env bash
# Runs one fuzz target for a while on its seed corpus; new inputs go to a scratch folder, so the
# tree's corpus stays as committed. A crash leaves its input in the scratch folder's parent and
# fails the test.
#   run_fuzzer.sh FUZZER SEED_CORPUS SECONDS
set -u
fuzzer="$1" seeds="$2" seconds="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work/corpus"' EXIT
mkdir -p "$work/corpus"
echo "artifacts (crashing inputs) go to $work"
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
  -artifact_prefix="$work/" "$work/corpus" "$seeds"
