#!/usr/bin/env python3
"""Start-up time and resident memory of the real program, offscreen.

    bench/startup_bench.py [--build DIR] [--runs N]

Start to first paint: the program (DIR/app/karaoke_tuner) is started N times
(default 9) with the offscreen platform and Qt's widget-painting log on; the
time runs from just before the process is spawned to the log line of the
first flush of the whole main window (1280 x 726), both on the monotonic
clock. Reported: median, minimum and maximum.

Peak resident memory (VmHWM): the program is started once more with the
device simulator (DIR/tools/sim/karaoke_sim) on a pseudo-terminal reached as
COM1; the peak is read one second after the first paint (before the automatic
connect, 2 s after start) and again when the connect's read-back record file
(para*.bin) has been completed to its full 8192 bytes.

Every run works in a fresh temporary directory (no config.ini: defaults).
"""
import argparse
import contextlib
import glob
import os
import re
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time

FIRST_FLUSH = re.compile(r"^\s*(\d+\.\d+) .*Flushing top level QRegion\(0,0 1280x726\)")


def program_env(ports):
    env = dict(os.environ)
    env.update(
        QT_QPA_PLATFORM="offscreen",
        QT_LOGGING_RULES="qt.widgets.painting=true",
        QT_MESSAGE_PATTERN="%{time boot} %{message}",
        KARAOKE_COM_PORTS=ports,
    )
    return env


def start(program, workdir, ports):
    """Spawns the program; returns (process, monotonic start time in s)."""
    t0 = time.clock_gettime(time.CLOCK_MONOTONIC)
    proc = subprocess.Popen([program], cwd=workdir, env=program_env(ports),
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True)
    return proc, t0


def first_paint(proc, timeout=20.0):
    """Monotonic time (s) of the main window's first full flush, read from
    the program's painting log; None on timeout or exit."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        ready, _, _ = select.select([proc.stderr], [], [], 0.2)
        if not ready:
            continue
        line = proc.stderr.readline()
        if not line:
            return None
        m = FIRST_FLUSH.match(line)
        if m:
            return float(m.group(1))
    return None


def drain(proc):
    """Keeps reading the log so the program never blocks on a full pipe."""
    while select.select([proc.stderr], [], [], 0)[0]:
        if not proc.stderr.readline():
            break


def stop(proc):
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def peak_rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def wait_for(cond, proc, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        drain(proc)
        if cond():
            return True
        if proc.poll() is not None:
            return False
        time.sleep(0.05)
    return False


def bench_start(program, runs):
    times = []
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as workdir:
            proc, t0 = start(program, workdir, "/nonexistent-port")
            try:
                painted = first_paint(proc)
            finally:
                stop(proc)
            if painted is None:
                sys.exit("the main window was never painted")
            times.append((painted - t0) * 1000.0)
    return times


@contextlib.contextmanager
def simulator_in(workdir, simulator):
    """Runs the device simulator on a pseudo-terminal linked as
    WORKDIR/simulator-tty; yields the link's path."""
    link = os.path.join(workdir, "simulator-tty")
    sim = subprocess.Popen([simulator, "--link", link], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 5
        while not os.path.exists(link) and time.monotonic() < deadline:
            time.sleep(0.05)
        if not os.path.exists(link):
            sys.exit("the device simulator did not start")
        yield link
    finally:
        sim.send_signal(signal.SIGTERM)
        sim.wait(timeout=5)


def read_back_done(workdir):
    """True once the connect's read-back record file (para*.bin) is complete."""
    files = glob.glob(os.path.join(workdir, "para*.bin"))
    return any(os.path.getsize(f) >= 8192 for f in files)


def bench_memory(program, simulator):
    with tempfile.TemporaryDirectory() as workdir, simulator_in(workdir, simulator) as link:
        proc, _ = start(program, workdir, link)
        try:
            if first_paint(proc) is None:
                sys.exit("the main window was never painted")
            wait_for(lambda: False, proc, 1.0)
            after_start = peak_rss_mb(proc.pid)
            if not wait_for(lambda: read_back_done(workdir), proc, 60):
                sys.exit("the connect's read-back did not complete")
            wait_for(lambda: False, proc, 0.5)
            after_read_back = peak_rss_mb(proc.pid)
        finally:
            stop(proc)
    return after_start, after_read_back


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(here, "..", "build"))
    parser.add_argument("--runs", type=int, default=9)
    args = parser.parse_args()
    program = os.path.join(os.path.abspath(args.build), "app", "karaoke_tuner")
    simulator = os.path.join(os.path.abspath(args.build), "tools", "sim", "karaoke_sim")
    for path in (program, simulator):
        if not os.access(path, os.X_OK):
            sys.exit(f"{path} is missing: build first")

    times = bench_start(program, max(1, args.runs))
    print(f"start to first paint (offscreen, {len(times)} runs): median {statistics.median(times):.0f} ms,"
          f" min {min(times):.0f} ms, max {max(times):.0f} ms")
    after_start, after_read_back = bench_memory(program, simulator)
    print(f"peak resident memory: {after_start:.1f} MB after start,"
          f" {after_read_back:.1f} MB after a full read-back from the simulator")
    print(f"load average: {' '.join(f'{x:.2f}' for x in os.getloadavg())}")


if __name__ == "__main__":
    main()
