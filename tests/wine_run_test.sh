#!/bin/sh
# The Windows build's wine-run, with a stand-in for Wine: a program that Wine
# ended at its start (status 1, at once, nothing printed) runs once more, and
# only such a one; a failure that printed anything or took its time stands.
# The Windows suite runs no test again in any other way.
#   wine_run_test.sh WINE-RUN.IN PRESETS.JSON
set -eu
template=$1 presets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed -e "s|@KFE_WINE_PREFIX@|$work/prefix|" -e "s|@KFE_WINE_PATH@||" "$template" >"$work/wine-run"
chmod +x "$work/wine-run"

# The stand-in runs each of its answers in turn, one a run: "silent STATUS",
# "printed STATUS" or "slow STATUS" (silent, after 1.5 s).
mkdir "$work/bin"
cat >"$work/bin/wine" <<'STAND_IN'
#!/bin/sh
runs=$(($(cat "$WINE_RUNS" 2>/dev/null || echo 0) + 1))
echo "$runs" >"$WINE_RUNS"
set -- $(sed -n "${runs}p" "$WINE_ANSWERS")
case $1 in
  printed) echo "[  FAILED  ] a test" ;;
  slow) sleep 1.5 ;;
esac
exit "$2"
STAND_IN
chmod +x "$work/bin/wine"

failures=0
# expect WHAT STATUS RUNS ANSWER...
expect() {
  what=$1 status=$2 runs=$3
  shift 3
  printf '%s\n' "$@" >"$work/answers"
  rm -f "$work/runs"
  got=0
  PATH="$work/bin:$PATH" WINE_ANSWERS="$work/answers" WINE_RUNS="$work/runs" \
    "$work/wine-run" test.exe >"$work/out" 2>&1 || got=$?
  if [ "$got" -ne "$status" ] || [ "$(cat "$work/runs")" -ne "$runs" ]; then
    echo "$what: status $got after $(cat "$work/runs") runs, expected $status after $runs"
    sed 's/^/  /' "$work/out"
    failures=$((failures + 1))
  fi
}
expect "ended at its start, then passed" 0 2 "silent 1" "silent 0"
expect "ended at its start twice" 1 2 "silent 1" "silent 1"
expect "printed a failure" 1 1 "printed 1" "silent 0"
expect "ended with another status" 3 1 "silent 3" "silent 0"
expect "ended after the start-up time" 1 1 "slow 1" "silent 0"
expect "passed" 0 1 "silent 0"
# The retry is told as such.
expect "ended at its start" 0 2 "silent 1" "printed 0"
grep -q "^wine-run: Wine ended test.exe at its start (status 1 after [0-9]* ms, nothing printed); it runs once more$" \
  "$work/out" || { echo "the second run was not told as such"; failures=$((failures + 1)); }

if grep -q '"repeat"' "$presets"; then
  echo "a test preset runs failed tests again"
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
