#!/usr/bin/env python3
"""Starts the built program offscreen and reports how long it took to its first
painted window and its resident set once idle; with FILE, also the peak and the
resident set once FILE, loaded at start, is shown. Builds nothing.

    bench/start_up_and_memory.py PROGRAM [FILE] [--runs N]

The first painted window is Qt's own report of the first flush of the main
window's backing store (the category qt.widgets.painting), timed on the same
monotonic clock as the start; each figure is the median of the runs."""

import argparse
import os
import statistics
import subprocess
import time

# Long enough for a load of 1 GiB to be done and shown.
SETTLE_SECONDS = 3.0
IDLE_SECONDS = 0.5


def status_kb(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise RuntimeError(f"no {field} for {pid}")


def one_run(program, file):
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen",
                       QT_LOGGING_RULES="qt.widgets.painting=true",
                       QT_MESSAGE_PATTERN="%{time boot} %{message}")
    started = time.monotonic()
    child = subprocess.Popen([program] + ([file] if file else []), env=environment,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        first_paint = None
        for line in child.stderr:
            stamp, _, message = line.strip().partition(" ")
            if message.startswith("Flushing QRegion") and "of MainWindow" in message:
                first_paint = float(stamp) - started
                break
        if first_paint is None:
            raise RuntimeError("the program painted no window")
        # Qt goes on reporting; cat drains its reports so that it never waits.
        drain = subprocess.Popen(["cat"], stdin=child.stderr, stdout=subprocess.DEVNULL)
        time.sleep(SETTLE_SECONDS if file else IDLE_SECONDS)
        figures = {"first painted window (s)": first_paint,
                   "resident set (MiB)": status_kb(child.pid, "VmRSS") / 1024,
                   "peak resident set (MiB)": status_kb(child.pid, "VmHWM") / 1024}
    finally:
        child.terminate()
        child.wait()
    drain.wait()
    return figures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("file", nargs="?")
    parser.add_argument("--runs", type=int, default=5)
    arguments = parser.parse_args()
    runs = [one_run(arguments.program, arguments.file) for _ in range(arguments.runs)]
    print(f"{arguments.program}" + (f" {arguments.file}" if arguments.file else "") + f", {arguments.runs} runs:")
    for name in runs[0]:
        values = [run[name] for run in runs]
        print(f"  {name:28} median {statistics.median(values):9.3f}  (from {min(values):.3f} to {max(values):.3f})")


if __name__ == "__main__":
    main()
