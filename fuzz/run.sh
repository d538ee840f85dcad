#!/usr/bin/env bash
# Runs a fuzzer over its seeds for a while; the seeds are real files of the
# repository, and what the fuzzer learns goes to a scratch folder, never into
# the tree. A crash, leak or sanitizer report ends it with a failure and
# leaves the input that caused it next to the scratch corpus.
#
#   fuzz/run.sh NAME SECONDS [PROGRAM]   one fuzzer (PROGRAM defaults to build-asan/fuzz/fuzz_NAME)
#   fuzz/run.sh all SECONDS              every fuzzer in turn, with their execution counts
#
# Build the fuzzers first: BUILD_DIR=build-asan scripts/test-sanitized.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
name="${1:?name of a fuzzer, or all}"
seconds="${2:?seconds to run}"
build="${BUILD_DIR:-build-asan}"

seeds_of() {
  case "$1" in
    plist) echo "fuzz/corpus/plist fuzz/corpus/progress assets/images-md/atlas.main.plist" ;;
    json | catalogue) echo "assets/database server-data tools/game_server/deals/deal.json" ;;
    progress) echo "fuzz/corpus/progress" ;;
    deal) echo "tools/game_server/deals/deal.json fuzz/corpus/deal" ;;
    sync) echo "fuzz/corpus/sync" ;;
    script) echo "scripts/demo.script fuzz/corpus/script" ;;
    picture) echo "tools/game_server/deals/spring-sale.png fuzz/corpus/picture" ;;
    form_fields) echo "fuzz/corpus/form_fields" ;;
    validator_source) echo "content" ;;
    validator_catalogue) echo "assets/database server-data" ;;
    validator_non) echo "tests/data/corpus" ;;
    *) echo "fuzz/run.sh: no fuzzer named $1" >&2; return 1 ;;
  esac
}

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
export LSAN_OPTIONS="suppressions=$PWD/.ci/sanitizer.supp"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

run_one() {
  local fuzzer="$1" program="$2" scratch
  scratch="$(mktemp -d "${TMPDIR:-/tmp}/tessarine-fuzz-$fuzzer-XXXXXX")"
  local seeds
  seeds="$(seeds_of "$fuzzer")"
  # libFuzzer takes folders; single seed files are copied into the scratch one.
  local folders=()
  for seed in $seeds; do
    if [ -d "$seed" ]; then folders+=("$seed"); elif [ -f "$seed" ]; then cp "$seed" "$scratch/"; fi
  done
  local log="$scratch.log"
  if ! "$program" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 -max_len=65536 \
      -artifact_prefix="$scratch-" -print_final_stats=1 "$scratch" "${folders[@]}" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz/run.sh: $fuzzer failed; the input is at $scratch-*" >&2
    return 1
  fi
  local runs
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  echo "$fuzzer: ${runs:-?} executions in ${seconds} s, $(ls "$scratch" | wc -l) inputs in the corpus"
  rm -rf "$scratch" "$log"
}

if [ "$name" = all ]; then
  status=0
  for fuzzer in plist json catalogue progress deal sync script picture form_fields \
                validator_source validator_catalogue validator_non; do
    run_one "$fuzzer" "$build/fuzz/fuzz_$fuzzer" || status=1
  done
  exit $status
fi
run_one "$name" "${3:-$build/fuzz/fuzz_$name}"
