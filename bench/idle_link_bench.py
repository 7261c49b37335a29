#!/usr/bin/env python3
"""Wake-ups and CPU of the real program while connected and idle.

    bench/idle_link_bench.py [--build DIR] [--seconds N]

The device simulator (DIR/tools/sim/karaoke_sim) is started on a
pseudo-terminal reached as COM1, then the program (DIR/app/karaoke_tuner)
with the offscreen platform in a fresh temporary directory. When the
connect's read-back record file (para*.bin) has its full 8192 bytes, and two
seconds more have passed for the frames that follow it, the program is left
alone for N seconds (default 60): only the 1 s keep-alive talks to the
simulator. Over that span:

- wake-ups: the context switches (voluntary and involuntary) of every thread
  of the process, summed from /proc/PID/task/*/status, per second; each
  thread is listed by name;
- CPU: the time the scheduler ran the process's threads, from
  /proc/PID/task/*/schedstat (nanoseconds), in per cent of one core; and, for
  comparison, user + system time from /proc/PID/stat. The latter is counted
  in whole clock ticks (10 ms at 100 Hz) charged to whichever thread runs when
  a tick falls, so a program that wakes briefly once a second reads high or
  low by several ticks a minute.

Targets while idle: at most 20 wake-ups a second and at most 0.2 % of a core.
"""
import argparse
import glob
import os
import subprocess
import sys
import tempfile
import time

from startup_bench import read_back_done, simulator_in, stop, wait_for


def thread_switches(pid):
    """{thread id: (name, voluntary + involuntary context switches)}."""
    counts = {}
    for status in glob.glob(f"/proc/{pid}/task/*/status"):
        tid = int(status.split("/")[4])
        name, switches = "?", 0
        try:
            with open(status) as f:
                for line in f:
                    key, _, value = line.partition(":")
                    if key == "Name":
                        name = value.strip()
                    elif key in ("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches"):
                        switches += int(value)
        except FileNotFoundError:
            continue
        counts[tid] = (name, switches)
    return counts


def cpu_ticks(path):
    """User + system clock ticks (fields 14 and 15) of a /proc .../stat file:
    the whole process for /proc/PID/stat, one thread for a task's."""
    with open(path) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def thread_ticks(pid):
    ticks = {}
    for stat in glob.glob(f"/proc/{pid}/task/*/stat"):
        try:
            ticks[int(stat.split("/")[4])] = cpu_ticks(stat)
        except FileNotFoundError:
            continue
    return ticks


def run_ns(pid):
    """Nanoseconds on a CPU, summed over the process's threads."""
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(path) as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            continue
    return total


def measure(proc, seconds):
    """(span in s, [(name, tid, wake-ups per s, CPU %)], process CPU % from
    clock ticks, process CPU % from the scheduler's run time)."""
    stat = f"/proc/{proc.pid}/stat"
    switches0, threads0, ticks0 = thread_switches(proc.pid), thread_ticks(proc.pid), cpu_ticks(stat)
    ns0 = run_ns(proc.pid)
    t0 = time.monotonic()
    wait_for(lambda: False, proc, seconds)
    switches1, threads1, ticks1 = thread_switches(proc.pid), thread_ticks(proc.pid), cpu_ticks(stat)
    ns1 = run_ns(proc.pid)
    span = time.monotonic() - t0
    percent = 100.0 / os.sysconf("SC_CLK_TCK") / span
    per_thread = []
    for tid, (name, end) in sorted(switches1.items()):
        start = switches0.get(tid, (name, 0))[1]
        cpu = (threads1.get(tid, 0) - threads0.get(tid, 0)) * percent
        per_thread.append(("main" if tid == proc.pid else name, tid, (end - start) / span, cpu))
    return span, per_thread, (ticks1 - ticks0) * percent, (ns1 - ns0) / 1e9 / span * 100.0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(here, "..", "build"))
    parser.add_argument("--seconds", type=float, default=60.0)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    program = os.path.join(build, "app", "karaoke_tuner")
    simulator = os.path.join(build, "tools", "sim", "karaoke_sim")
    for path in (program, simulator):
        if not os.access(path, os.X_OK):
            sys.exit(f"{path} is missing: build first")

    with tempfile.TemporaryDirectory() as workdir, simulator_in(workdir, simulator) as link:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", KARAOKE_COM_PORTS=link)
        proc = subprocess.Popen([program], cwd=workdir, env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        try:
            if not wait_for(lambda: read_back_done(workdir), proc, 120):
                sys.exit("the connect's read-back did not complete")
            wait_for(lambda: False, proc, 2.0)
            load_before = os.getloadavg()
            span, per_thread, cpu_ticks_percent, cpu = measure(proc, args.seconds)
            if proc.poll() is not None:
                sys.exit("the program ended during the measurement")
        finally:
            stop(proc)

    total = sum(rate for _, _, rate, _ in per_thread)
    print(f"idle and connected for {span:.1f} s:")
    print(f"  wake-ups: {total:.1f} per second (target at most 20)")
    for name, tid, rate, thread_cpu in per_thread:
        print(f"    {name:<16} {tid:>8}: {rate:8.1f} per second, {thread_cpu:.3f} % CPU")
    print(f"  CPU: {cpu:.3f} % of one core (target at most 0.2 %), scheduler's run time")
    print(f"       {cpu_ticks_percent:.3f} % of one core in clock ticks (/proc/PID/stat)")
    load_after = os.getloadavg()
    print(f"load average: {' '.join(f'{x:.2f}' for x in load_before)} before,"
          f" {' '.join(f'{x:.2f}' for x in load_after)} after")


if __name__ == "__main__":
    main()
