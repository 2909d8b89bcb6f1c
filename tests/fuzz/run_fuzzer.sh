#!/usr/bin/env bash
# Runs one fuzz target for a while on its seed corpus; new inputs go to a scratch folder, so the
# tree's corpus stays as committed. A crash leaves its input in the scratch folder's parent and
# fails the test. The random seed is fixed (LOOPSTAGE_FUZZ_SEED, default 1), so a failing run
# can be repeated with the command it prints.
#   run_fuzzer.sh FUZZER SEED_CORPUS SECONDS [SEED]
set -u
fuzzer="$1" seeds="$2" seconds="$3" seed="${4:-${LOOPSTAGE_FUZZ_SEED:-1}}"
work="$(mktemp -d)"
trap 'rm -rf "$work/corpus"' EXIT
mkdir -p "$work/corpus"
# Crash stacks name functions and lines only with llvm-symbolizer (Debian's llvm package).
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && command -v llvm-symbolizer >/dev/null; then
  export ASAN_SYMBOLIZER_PATH="$(command -v llvm-symbolizer)"
fi
echo "artifacts (crashing inputs) go to $work; seed $seed"
"$fuzzer" -seed="$seed" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$seeds"
status=$?
if [ "$status" -ne 0 ]; then
  echo "fuzzing failed (exit $status); repeat this run with:"
  echo "  $0 $fuzzer $seeds $seconds $seed"
  echo "or replay the crashing input: $fuzzer $work/crash-*"
fi
exit "$status"
