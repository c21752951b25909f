#!/usr/bin/env bash
# The manual page renders without a warning, and its OPTIONS are the options
# that the program's --help lists, each short and long name, so that an option
# added to the one and not the other fails here.
#   man_page_test.sh PROGRAM MAN_PAGE
set -euo pipefail
program=$1
page=$2

warnings=$(groff -man -ww -z "$page" 2>&1)
[ -z "$warnings" ] || { echo "FAIL: groff warns of $page:"; echo "$warnings"; exit 1; }

# The names at the head of each entry of a list, such as "  -h, --help  Displays"
# in --help's and "       -h, --help" in the page, one per line, without a value
# such as "=FILE".
names() {
  grep -oE '^ +-[^ ]+(, -[^ ]+)*' | tr -d ' ' | tr ',' '\n' | sed 's/=.*//' | sort -u
}
in_help=$(QT_QPA_PLATFORM=offscreen "$program" --help | sed -n '/^Options:$/,/^$/p' | names)
in_page=$(groff -man -Tascii -P-cbou "$page" 2>/dev/null | sed -n '/^OPTIONS$/,/^[A-Z]/p' | names)
[ -n "$in_help" ] || { echo "FAIL: found no options in --help"; exit 1; }
if [ "$in_help" != "$in_page" ]; then
  echo "FAIL: the options of --help (<) and of the manual page's OPTIONS (>) differ:"
  diff <(echo "$in_help") <(echo "$in_page") || true
  exit 1
fi
echo "the manual page lists the options of --help:" $in_help
