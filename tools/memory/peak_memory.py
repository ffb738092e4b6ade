#!/usr/bin/env python3
"""Peak memory and launch times of the real game in a window.

Runs the game under Xvfb (1280x720) with /usr/bin/time -v, once per case and run, and prints
the medians: maximum resident set size, and the time from launch to the first frame on the
screen. A case is the menu or a yard at a quality level; the yard and the quality are stored
in a fresh player data file before the run, as a player's earlier choices would be.

    tools/memory/peak_memory.py --bin build/release/bin/haulbay --yards 3,4 --qualities 0,1,2

Several builds (--bin A,B) take turns run by run, so that a change in the machine's load falls
on both alike.

--legacy runs a build that has no --launch-times/--quit-after: it is closed with SIGTERM
after the same time, and shows no launch time.
"""
import argparse
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from game_launch import start_xvfb, write_player_file


def make_data(binary, folder, yard, quality):
    path = os.path.join(folder, f"y{yard}q{quality}.db")
    if os.path.exists(path):
        os.remove(path)
    return write_player_file(binary, path, yard, quality)


def run_once(binary, data, scene, seconds, legacy, env):
    command = ["/usr/bin/time", "-v", binary, "--data", data, "--scene", scene]
    if not legacy:
        command += ["--launch-times", "--quit-after", str(seconds)]
    began = time.time()
    proc = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env,
                            text=True)
    if legacy:
        time.sleep(seconds + 2.0)
        # The game is the only child of /usr/bin/time; end it, and only it, by its id.
        with open(f"/proc/{proc.pid}/task/{proc.pid}/children") as f:
            for child in f.read().split():
                os.kill(int(child), signal.SIGTERM)
    out, err = proc.communicate(timeout=seconds + 60)
    rss = re.search(r"Maximum resident set size \(kbytes\): (\d+)", err)
    first = re.search(r"first frame of '[^']*' at ([0-9.]+)", out)
    return (int(rss.group(1)) / 1024.0 if rss else float("nan"),
            float(first.group(1)) - began if first else float("nan"))


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default="build/release/bin/haulbay")
    parser.add_argument("--yards", default="4", help="comma-separated yard numbers")
    parser.add_argument("--qualities", default="1", help="comma-separated quality levels")
    parser.add_argument("--menu", action="store_true", help="also measure the menu")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=6.0, help="time in the scene")
    parser.add_argument("--display", default=":93")
    parser.add_argument("--legacy", action="store_true")
    args = parser.parse_args()

    binaries = [os.path.abspath(b) for b in args.bin.split(",")]
    xvfb = start_xvfb(args.display)
    env = dict(os.environ, DISPLAY=args.display, SDL_AUDIODRIVER="dummy")
    cases = []
    qualities = [int(q) for q in args.qualities.split(",")]
    if args.menu:
        cases += [("giris", None, q) for q in qualities]
    cases += [("levels", int(y), q) for y in args.yards.split(",") if y for q in qualities]
    try:
        with tempfile.TemporaryDirectory() as folder:
            print(f"load average at start: {os.getloadavg()[0]:.1f}")
            print(f"{'build':12} {'scene':8} {'yard':>4} {'q':>2} {'peak MB (median)':>17}"
                  f" {'range':>15} {'first frame s':>14}")
            for scene, yard, quality in cases:
                rss = {b: [] for b in binaries}
                launch = {b: [] for b in binaries}
                for _ in range(args.runs):
                    for binary in binaries:
                        data = make_data(binary, folder, yard, quality)
                        r, t = run_once(binary, data, scene, args.seconds, args.legacy, env)
                        rss[binary].append(r)
                        launch[binary].append(t)
                yard_text = "-" if yard is None else str(yard)
                for binary in binaries:
                    name = os.path.basename(os.path.dirname(binary))[:12]
                    r, t = rss[binary], launch[binary]
                    print(f"{name:12} {scene:8} {yard_text:>4} {quality:>2}"
                          f" {statistics.median(r):17.1f} {min(r):7.1f}-{max(r):<7.1f}"
                          f" {statistics.median(t):14.3f}", flush=True)
            print(f"load average at end: {os.getloadavg()[0]:.1f}")
    finally:
        xvfb.send_signal(signal.SIGTERM)
        xvfb.wait()


if __name__ == "__main__":
    main()
