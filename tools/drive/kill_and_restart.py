#!/usr/bin/env python3
"""Kills korvath-drive at random moments of play, and checks the save that each next start finds.

Every run plays on the same data folder with --save-trace, which logs the wall-clock time and the
checksum of each change to what the game would save. After a SIGKILL at time K, the next start logs
the checksum of the save it loaded. That save is valid when the start reports no damage and its
checksum is one that the killed run logged (or had loaded itself). It is `behind` by K minus the time
of the first change after it that the disk did not get: zero when it holds the last change.

    tools/drive/kill_and_restart.py build/release/korvath-drive --kills 200 --max-behind 1.0
"""

import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path


def read_trace(path):
    lines = [json.loads(line) for line in path.read_text().splitlines() if line.strip()]
    if not lines or "loaded" not in lines[0]:
        return None, []
    return lines[0], lines[1:]


def behind_seconds(loaded, previous_loaded, changes, killed_at):
    """How far the save that was loaded is behind the killed run, or None if that run never had it."""
    if changes and changes[-1]["checksum"] == loaded:
        return 0.0
    later_than_loaded = None
    for index in range(len(changes) - 1, -1, -1):
        if changes[index]["checksum"] == loaded:
            later_than_loaded = index + 1
            break
    if later_than_loaded is None:
        if loaded != previous_loaded:
            return None
        later_than_loaded = 0
    if later_than_loaded >= len(changes):
        return 0.0
    return max(0.0, killed_at - changes[later_than_loaded]["at"])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("drive", type=Path, help="the korvath-drive program")
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--longest-run", type=float, default=4.0, help="wall seconds before a kill")
    parser.add_argument("--max-behind", type=float, default=1.0, help="seconds; more is a failure")
    parser.add_argument("--data-dir", type=Path,
                        help="kept afterwards; by default a fresh one, kept only on failure")
    arguments = parser.parse_args()

    random.seed(arguments.seed)
    folder = arguments.data_dir or Path(tempfile.mkdtemp(prefix="korvath-kills-"))
    data = folder / "data"
    trace = folder / "trace.jsonl"
    failures = []
    notes = []
    behinds = []
    previous = None  # (what the killed run loaded, its changes, when it was killed)

    for number in range(arguments.kills + 1):
        # Campaigns go through levels and their windows; a monkey presses anything at all.
        is_last = number == arguments.kills
        command = random.choice([["campaign", "1000"], ["monkey", "100000"]])
        if is_last:
            # The last start only shows that the game goes on from the save.
            command = ["campaign", "1"]
        run = subprocess.Popen(
            [str(arguments.drive), "--data-dir", str(data), "--seed", str(random.randrange(1 << 30)),
             "--save-trace", str(trace), *command],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        try:
            run.wait(timeout=120 if is_last else random.uniform(0.02, arguments.longest_run))
            ended_early = True
        except subprocess.TimeoutExpired:
            ended_early = False
        killed_at = time.time()
        if run.poll() is None:
            run.send_signal(signal.SIGKILL)
        stderr = run.communicate()[1]
        if ended_early and run.returncode < 0:
            failures.append(f"run {number} died of signal {-run.returncode}: {stderr[-500:]}")
        elif ended_early and run.returncode != 0:
            # The bot can get stuck on a hard level; that is no fault of the save.
            stuck = re.search(r"waited \d+ s for the campaign to make progress", stderr)
            (notes if stuck else failures).append(
                f"run {number} ended with status {run.returncode}: {stderr.strip()[-300:]}")

        loaded, changes = read_trace(trace) if trace.exists() else (None, [])
        if previous is not None:
            if loaded is None:
                # Killed before it had read the save; the one before stays the one to check.
                continue
            previous_loaded, previous_changes, previous_killed_at = previous
            if loaded["notice"]:
                failures.append(f"start {number} found damage: {loaded['notice']}")
            behind = behind_seconds(loaded["loaded"], previous_loaded, previous_changes,
                                    previous_killed_at)
            if behind is None:
                failures.append(f"start {number} loaded {loaded['loaded']}, which the run before "
                                "never had")
            else:
                behinds.append(behind)
                if behind > arguments.max_behind:
                    failures.append(f"start {number} was {behind:.3f} s behind")
        if loaded is not None:
            previous = (loaded["loaded"], changes, killed_at)
        trace.unlink(missing_ok=True)

    behinds.sort()
    if behinds:
        print(f"{len(behinds)} starts checked; behind: median {behinds[len(behinds) // 2]:.3f} s, "
              f"largest {behinds[-1]:.3f} s, {sum(b > 0 for b in behinds)} not wholly up to date")
    failed = bool(failures or not behinds)
    if arguments.data_dir or failed:
        print(f"data folder: {folder}")
    else:
        shutil.rmtree(folder)
    for note in notes:
        print("note:", note)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
