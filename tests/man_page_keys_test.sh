#!/usr/bin/env bash
# The manual page's KEYS lists the table of keys, in its order: under each
# window's name (.SS) the keys of each entry (.B after .TP), so that a key
# added to the table and not the page, or the other way round, fails here.
#   man_page_keys_test.sh PRINT_KEY_TABLE MAN_PAGE
set -euo pipefail
table=$1
page=$2

in_table=$("$table")
in_page=$(awk '
  /^\.SH / { keys = ($2 == "KEYS") }
  keys && /^\.SS / { window = substr($0, 5); gsub(/"/, "", window) }
  keys && after_tp && /^\.B / { print window ": " substr($0, 4) }
  { after_tp = /^\.TP/ }
' "$page")
[ -n "$in_table" ] || { echo "FAIL: the table of keys is empty"; exit 1; }
if [ "$in_table" != "$in_page" ]; then
  echo "FAIL: the table of keys (<) and the manual page's KEYS (>) differ:"
  diff <(echo "$in_table") <(echo "$in_page") || true
  exit 1
fi
echo "the manual page's KEYS list the table's $(echo "$in_table" | wc -l) entries"
