#!/usr/bin/env python3
"""Launch times of the real game in a window, cold and warm, with where the time goes.

Runs the game under Xvfb (1280x720) with --launch-times and prints, per build, scene and cache
state, the median time from just before the process starts to its first frame on the screen,
and the median of every phase the game reports (window, each shader program, fonts, scene...)
and of the CPU time the launch took on all its threads (which the machine's load moves less).

    tools/memory/launch_times.py --bin build/release/bin/haulbay --runs 5

cold: a first launch on a fresh machine: an empty Mesa shader cache and a new player data
folder (so no program cache of the game's either). warm: the same folders again after one
priming launch, as every later launch finds them.

Several builds (--bin A,B) take turns run by run, so that a change in the machine's load falls
on both alike. The load average is printed before and after.
"""
import argparse
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from game_launch import start_xvfb, write_player_file

PHASE = re.compile(r"^\s*([0-9.]+) ms\s+([0-9.]+) ms  (.*)$")


def make_data(binary, folder, yard, quality, env):
    os.makedirs(folder, exist_ok=True)
    return write_player_file(binary, os.path.join(folder, "prefs.db"), yard, quality, env)


def run_once(binary, data, scene, env):
    # Closed right after the first frame, so that the CPU time is the launch's.
    command = [binary, "--data", data, "--scene", scene, "--launch-times", "--quit-after", "0.001"]
    began = time.time()
    proc = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env,
                            text=True)
    out = proc.stdout.read()
    _, _, usage = os.wait4(proc.pid, 0)
    proc.returncode = 0
    cpu = usage.ru_utime + usage.ru_stime
    first = re.search(r"first frame of '[^']*' at ([0-9.]+)", out)
    entered = re.search(r"entered at ([0-9.]+)", out)
    phases = [("exec to main", (float(entered.group(1)) - began) * 1e3)] if entered else []
    for line in out.splitlines():
        m = PHASE.match(line)
        if m:
            phases.append((m.group(3), float(m.group(2))))
    phases.append(("CPU time of the whole launch, all threads", cpu * 1e3))
    return (float(first.group(1)) - began if first else float("nan")), phases


def median_phases(runs):
    """Median length of each phase, in the order of the first run."""
    names = [name for name, _ in runs[0]]
    out = []
    for i, name in enumerate(names):
        values = [r[i][1] for r in runs if i < len(r) and r[i][0] == name]
        out.append((name, statistics.median(values) if values else float("nan")))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default="build/release/bin/haulbay")
    parser.add_argument("--yard", type=int, default=4, help="the yard opened straight from launch")
    parser.add_argument("--quality", type=int, default=1)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--states", default="cold,warm")
    parser.add_argument("--display", default=":94")
    parser.add_argument("--breakdown", action="store_true", help="print the median phases too")
    args = parser.parse_args()

    binaries = [os.path.abspath(b) for b in args.bin.split(",")]
    states = args.states.split(",")
    xvfb = start_xvfb(args.display)
    cases = [("menu", "giris", None), (f"yard {args.yard}", "levels", args.yard)]
    try:
        with tempfile.TemporaryDirectory() as root:
            print(f"load average at start: {os.getloadavg()[0]:.1f}", flush=True)
            results = {}
            for label, scene, yard in cases:
                for state in states:
                    for binary in binaries:
                        results[(binary, label, state)] = []
                for run in range(args.runs):
                    for state in states:
                        for n, binary in enumerate(binaries):
                            home = os.path.join(root, f"b{n}-{scene}-{state}")
                            if state == "cold" or run == 0:
                                shutil.rmtree(home, ignore_errors=True)
                            mesa = os.path.join(home, "mesa")
                            os.makedirs(mesa, exist_ok=True)
                            env = dict(os.environ, DISPLAY=args.display, SDL_AUDIODRIVER="dummy",
                                       MESA_SHADER_CACHE_DIR=mesa,
                                       XDG_CACHE_HOME=os.path.join(home, "cache"))
                            data = os.path.join(home, "data", "prefs.db")
                            if not os.path.exists(data):
                                data = make_data(binary, os.path.dirname(data), yard,
                                                 args.quality, env)
                            if state == "warm" and run == 0:
                                run_once(binary, data, scene, env)  # priming launch
                            results[(binary, label, state)].append(
                                run_once(binary, data, scene, env))
            print(f"load average at end: {os.getloadavg()[0]:.1f}")
            print(f"{'build':14} {'case':8} {'cache':5} {'first frame s (median)':>22}"
                  f" {'range':>13}")
            for label, _, _ in cases:
                for state in states:
                    for binary in binaries:
                        runs = results[(binary, label, state)]
                        times = [t for t, _ in runs]
                        name = os.path.basename(os.path.dirname(os.path.dirname(binary)))[:14]
                        print(f"{name:14} {label:8} {state:5} {statistics.median(times):22.3f}"
                              f" {min(times):6.3f}-{max(times):<6.3f}")
                        if args.breakdown and runs[0][1]:
                            for phase, ms in median_phases([p for _, p in runs]):
                                print(f"{'':30} {ms:8.1f} ms  {phase}")
    finally:
        xvfb.send_signal(signal.SIGTERM)
        xvfb.wait()


if __name__ == "__main__":
    main()
