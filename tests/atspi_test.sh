#!/usr/bin/env bash
# The program over AT-SPI itself (atspi_test.py): in a D-Bus session of its
# own, whose accessibility bus and registry at-spi2-core's services start, on
# an X server of its own (Xvfb, on a display it chooses), with configuration
# and runtime folders of its own, all gone afterwards.
#   atspi_test.sh PROGRAM PYTHON
set -euo pipefail
program=$1
python=$2
here=$(cd "$(dirname "$0")" && pwd)

scratch=$(mktemp -d)
xvfb=
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -m 700 "$scratch/config" "$scratch/runtime" "$scratch/cache" "$scratch/home"
export XDG_CONFIG_HOME=$scratch/config XDG_RUNTIME_DIR=$scratch/runtime XDG_CACHE_HOME=$scratch/cache
export HOME=$scratch/home

# Xvfb writes its display's number once it takes connections.
mkfifo "$scratch/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
if ! read -r -t 30 number <"$scratch/display"; then
  echo "FAIL: Xvfb did not start:"
  cat "$scratch/xvfb.log"
  exit 1
fi
export DISPLAY=:$number

mkdir "$scratch/work"
dbus-run-session -- "$python" "$here/atspi_test.py" "$program" "$scratch/work"
