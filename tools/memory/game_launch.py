"""What the launch and memory tools share: a private X server and a prepared player file."""
import os
import subprocess
import sys
import time


def start_xvfb(display):
    proc = subprocess.Popen(
        ["Xvfb", display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    if proc.poll() is not None:
        sys.exit(f"Xvfb {display} did not start")
    return proc


def write_player_file(binary, path, yard, quality, env=None):
    """A player file that opens `yard` (None: the menu) at `quality` (None: the default)."""
    lines = [f"data {path}"]
    if yard is not None:
        lines.append(f"prefs set int TruckLevelID {yard}")
    if quality is not None:
        lines.append(f"prefs set int Quality {quality}")
    lines.append("prefs flush")
    script = os.path.join(os.path.dirname(path), "prefs.txt")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    subprocess.run([binary, "--script", script], check=True, stdout=subprocess.DEVNULL, env=env)
    return path
