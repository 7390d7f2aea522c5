#!/usr/bin/env python3
"""Runs an asset builder with the job count the build was given.

    with_jobs.py [--jobs auto|N] -- python3 build_audio.py --out DIR --jobs {jobs}

Every "{jobs}" in the command becomes the count. "auto" (the default) takes the count from the
build tool that started us: the -j of the nearest ninja or make among our parent processes (or
of GNU make's MAKEFLAGS); a tool started without -j gets its own default (ninja: every core,
make: 1); with no build tool above us, every core.
"""

from __future__ import annotations

import os
import re
import subprocess
import sys

BUILD_TOOLS = {"ninja", "make", "gmake"}
JOBS_FLAG = re.compile(r"^(?:-j|--jobs=?)(\d*)$")


def cores() -> int:
    try:
        return max(1, len(os.sched_getaffinity(0)))
    except (AttributeError, OSError):
        return os.cpu_count() or 1


def jobs_in(args: list[str]) -> int | None:
    """The count of a -jN, -j N, --jobs=N or --jobs N among command-line words."""
    for i, word in enumerate(args):
        m = JOBS_FLAG.match(word)
        if not m:
            continue
        if m.group(1):
            return max(1, int(m.group(1)))
        if i + 1 < len(args) and args[i + 1].isdigit():
            return max(1, int(args[i + 1]))
        return None  # -j with no number: as many as it likes
    return None


def parent_of(pid: int) -> int:
    with open(f"/proc/{pid}/stat", encoding="utf-8", errors="replace") as f:
        stat = f.read()
    # The command name is in parentheses and may hold spaces; the parent comes after it.
    return int(stat[stat.rindex(")") + 2 :].split()[1])


def from_build_tool() -> int | None:
    flags = os.environ.get("MAKEFLAGS", "")
    m = re.search(r"(?:^|\s)-j(\d+)", flags)
    if m:
        return max(1, int(m.group(1)))
    pid = os.getpid()
    try:
        for _ in range(32):
            pid = parent_of(pid)
            if pid <= 1:
                return None
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                args = [a.decode(errors="replace") for a in f.read().split(b"\0") if a]
            if args and os.path.basename(args[0]) in BUILD_TOOLS:
                found = jobs_in(args[1:])
                if found is not None:
                    return found
                return cores() if os.path.basename(args[0]) == "ninja" else 1
    except (OSError, ValueError, IndexError):
        return None
    return None


def main(argv: list[str]) -> int:
    jobs = "auto"
    if argv[:1] == ["--jobs"] and len(argv) > 1:
        jobs, argv = argv[1], argv[2:]
    if argv[:1] != ["--"] or len(argv) < 2:
        print("usage: with_jobs.py [--jobs auto|N] -- COMMAND ...", file=sys.stderr)
        return 2
    if jobs == "auto":
        count = from_build_tool() or cores()
    elif jobs.isdigit() and int(jobs) >= 1:
        count = int(jobs)
    else:
        print(f"with_jobs.py: --jobs {jobs}: expected auto or a count of 1 or more", file=sys.stderr)
        return 2
    command = [word.replace("{jobs}", str(count)) for word in argv[1:]]
    return subprocess.call(command)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
