#!/usr/bin/env python3
"""Times two shell commands run by turns and prints the comparison of the first against the second (the floor).

Usage: interleaved_compare.py LABEL GOAL PAIRS COMMAND FLOOR

Each of PAIRS pairs runs both commands once, one right after the other, the order alternating from pair to pair
(after two warm-up pairs). The ratio is the median of the pairs' ratios: the two runs of a pair see the same load on
the machine, so a change of load between pairs, or a command that runs slower when it goes first, moves it little.
Both commands run through `bash -c`, so the shell's start is part of both.
"""
import os
import statistics
import sys
import time


def wall_time_ms(command: str) -> float:
    start = time.perf_counter()
    pid = os.posix_spawn("/bin/bash", ["bash", "-c", command], os.environ,
                         file_actions=[(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
                                       (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)])
    _, status = os.waitpid(pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"command failed: {command}")
    return elapsed


def main() -> None:
    label, goal, pairs, command, floor = sys.argv[1], float(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5]
    measured, floors = [], []
    for pair in range(-2, pairs):
        if pair % 2 == 0:
            command_ms = wall_time_ms(command)
            floor_ms = wall_time_ms(floor)
        else:
            floor_ms = wall_time_ms(floor)
            command_ms = wall_time_ms(command)
        if pair >= 0:
            measured.append(command_ms)
            floors.append(floor_ms)
    ratio = statistics.median(m / f for m, f in zip(measured, floors))
    verdict = "met" if ratio <= goal else "MISSED"
    print(f"{label}: fnatlas {statistics.median(measured):.1f} ms, Clang floor {statistics.median(floors):.1f} ms, "
          f"ratio {ratio:.3f} (goal: at most {goal:.2f}, {verdict})")


if __name__ == "__main__":
    main()
