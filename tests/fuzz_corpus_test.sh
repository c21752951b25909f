#!/usr/bin/env bash
# A fuzzing run, as scripts/check makes one, leaves the committed corpus in
# fuzz/corpus as it is: what it finds stays in the build folder.
#   fuzz_corpus_test.sh SOURCE
set -euo pipefail
cd "$1"
listing() { find fuzz/corpus -type f -exec sha1sum {} + | sort; }
before=$(listing)
if ! scripts/fuzz 3 >build/fuzz_corpus_test.log 2>&1; then
  tail -n 40 build/fuzz_corpus_test.log
  echo "FAIL: scripts/fuzz failed, see build/fuzz_corpus_test.log"
  exit 1
fi
if [ "$(listing)" != "$before" ]; then
  echo "FAIL: scripts/fuzz changed fuzz/corpus"
  exit 1
fi
echo "fuzz/corpus as it was"
