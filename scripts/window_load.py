#!/usr/bin/env python3
"""What the window costs while a player plays: processor share and resident memory of the real `gnorp`
window on an X display, driven by a script of the runner's language.

    scripts/window_load.py [--script tests/plays/chain_full.play] [--until "# position 9"] [--rest 20]
                           [--core 7] [--display :99] [--gnorp PROGRAM] [GNORP_ARGS...]

The script is first played headless (`gnorp play --trace -`) to learn the stage point and the frame of every
press, move and release; the window is then started on a fresh store (pinned to one core with taskset, its
trace on a line-buffered pipe) and the same inputs are sent with xdotool. Each input waits for the game
lines (events, sounds, saves) that came before it in the headless run to appear in the window's trace,
then for the frames between the last of them and the input: a window that stalls while it draws a new
screen for the first time stays in step with the script. A full-screen advertisement the game shows is
closed with its close button, as a player would. Meanwhile /proc is sampled: the peak
resident memory (VmHWM, the kernel's own peak) and the processor time used. At the end the window rests for
--rest seconds and its share of one core over that time is measured. Needs Xvfb (or any X display),
xdotool and a build of `gnorp` in build/default. Debian: `apt-get install xvfb xdotool`.

Before the run starts (no script, or `--until` at the first line), the window simply rests: that measures a
screen at rest, for instance `--position 1 --script /dev/null`.
"""
import argparse
import atexit
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import threading
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
GNORP = ROOT / "build" / "default" / "app" / "gnorp"
FRAME_S = 1 / 50   # the game's frame rate
AD_CLOSE = (1024 - 46, 46)   # the centre of the full-screen advertisement's close button, in stage units


def script_lines(path, until):
    lines = []
    for line in pathlib.Path(path).read_text().splitlines():
        if until and line.startswith(until):
            break
        lines.append(line)
    return lines


GAME_LINES = ("ev", "snd", "save")


def is_game_line(line):
    return any(k in line for k in GAME_LINES)


def inputs_of(gnorp, lines, extra):
    """The script's inputs in order, from a headless run of it: stage point, frame, how many game lines came
    before it and the frame of the last of them, and whether an advertisement was shown since the last."""
    with tempfile.NamedTemporaryFile("w", suffix=".play", delete=False) as f:
        f.write("\n".join(lines) + "\n")
        name = f.name
    try:
        out = subprocess.run([gnorp, "play", name, "--trace", "-", *extra], capture_output=True, text=True)
    finally:
        os.unlink(name)
    if out.returncode != 0:
        sys.exit("the script does not play headless: " + out.stderr)
    inputs, seen, last_f, ad = [], 0, 0, False
    for text in out.stdout.splitlines():
        line = json.loads(text)
        if line.get("in") in ("down", "up", "move"):
            inputs.append(dict(line, before=seen, since_f=last_f, ad=ad))
            ad = False
        elif is_game_line(line):
            seen += 1
            last_f = line["f"]
        elif line.get("ad") == "showInterstitial":
            ad = True
    return inputs


class Probe:
    def __init__(self, pid):
        self.pid = pid
        self.tick = os.sysconf("SC_CLK_TCK")

    def cpu_s(self):
        fields = pathlib.Path(f"/proc/{self.pid}/stat").read_text().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / self.tick

    def status(self, key):
        for line in pathlib.Path(f"/proc/{self.pid}/status").read_text().splitlines():
            if line.startswith(key + ":"):
                return int(line.split()[1]) // 1024   # MB
        return 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--script", default=str(ROOT / "tests/plays/chain_full.play"))
    ap.add_argument("--until", default="# position 9")
    ap.add_argument("--rest", type=float, default=20)
    ap.add_argument("--core", default="7")
    ap.add_argument("--display", default=os.environ.get("DISPLAY", ":99"))
    ap.add_argument("--gnorp", default=str(GNORP), help="the program to measure (another build, to compare)")
    ap.add_argument("--slack", type=float, default=1.0, help="wall time per scripted frame, in frames")
    args, gnorp_args = ap.parse_known_args()

    lines = script_lines(args.script, args.until)
    points = inputs_of(args.gnorp, lines, gnorp_args)
    store = tempfile.mkdtemp(prefix="gnorp-load-")
    env = dict(os.environ, DISPLAY=args.display, GNORP_STORE=store)
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    window = subprocess.Popen(["taskset", "-c", args.core, "stdbuf", "-oL", args.gnorp, "--seed", "1", "--lang", "en",
                               "--trace", "-", *gnorp_args],
                              env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    atexit.register(lambda: window.poll() is None and window.terminate())
    probe = Probe(window.pid)
    # The window's game lines as they come: their count and when the last arrived.
    arrived = {"count": 0, "at": time.monotonic()}

    def follow():
        for text in window.stdout:
            if is_game_line(json.loads(text)):
                arrived["count"] += 1
                arrived["at"] = time.monotonic()
    threading.Thread(target=follow, daemon=True).start()
    wid = ""
    for _ in range(200):
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^gnorp$"], env=env,
                               capture_output=True, text=True, timeout=30)
        wid = found.stdout.split()[0] if found.stdout.split() else ""
        if wid:
            break
        time.sleep(0.05)
    if not wid:
        sys.exit("no window")

    peak_seen = 0

    def sample():
        nonlocal peak_seen
        peak_seen = max(peak_seen, probe.status("VmRSS"))

    def xdo(*a):
        subprocess.run(["xdotool", *a], env=env, check=True)

    def pause(until):
        while time.monotonic() < until:
            sample()
            time.sleep(min(0.01, max(0, until - time.monotonic())))

    def quiet_after(since, step=0.04, busy=0.7, longest=5.0):
        """The first moment after `since` that ends a stretch of `step` seconds in which the window used less
        than `busy` of its core."""
        cpu, at = probe.cpu_s(), time.monotonic()
        while at - since < longest:
            time.sleep(step)
            sample()
            cpu2, at2 = probe.cpu_s(), time.monotonic()
            if (cpu2 - cpu) / (at2 - at) < busy:
                return at2 - step if at2 - step > since else since
            cpu, at = cpu2, at2
        return at

    time.sleep(3)   # the window's start-up: its first pictures
    started = time.monotonic()
    for p in points:
        # In step with the game: the lines before this input, then the frames since the last of them.
        deadline = time.monotonic() + 60
        while arrived["count"] < p["before"]:
            if time.monotonic() > deadline:
                sys.exit(f"the window is out of step with the script at frame {p['f']}: {arrived['count']} of {p['before']} lines")
            sample()
            time.sleep(0.005)
        # A screen drawn for the first time stalls the window, and the frames of the stall are not played:
        # the frames are counted from the end of a busy stretch.
        start = arrived["at"]
        if p["f"] > p["since_f"]:
            start = max(start, quiet_after(start))
        pause(start + (p["f"] - p["since_f"]) * FRAME_S * args.slack)
        if p["ad"]:
            xdo("mousemove", "--window", wid, str(AD_CLOSE[0]), str(AD_CLOSE[1]), "click", "1")
            pause(time.monotonic() + 0.1)
        xdo("mousemove", "--window", wid, str(round(p["x"])), str(round(p["y"])))
        if p["in"] == "down":
            xdo("mousedown", "1")
        elif p["in"] == "up":
            xdo("mouseup", "1")
    played_s = time.monotonic() - started

    # At rest: the last screen, untouched.
    time.sleep(2)
    cpu0, t0 = probe.cpu_s(), time.monotonic()
    while time.monotonic() - t0 < args.rest:
        sample()
        time.sleep(0.2)
    rest_share = (probe.cpu_s() - cpu0) / (time.monotonic() - t0)
    hwm, rss = probe.status("VmHWM"), probe.status("VmRSS")
    window.terminate()
    window.wait(timeout=30)
    err = window.stderr.read()
    saved = pathlib.Path(store, "pelk8.json")
    opened = json.loads(saved.read_text())["data"]["info"][0] if saved.exists() else None
    subprocess.run(["rm", "-rf", store])
    print(json.dumps({"played_s": round(played_s, 1), "rest_cpu_percent": round(100 * rest_share, 2),
                      "peak_rss_mb": hwm, "rss_at_end_mb": rss, "peak_rss_sampled_mb": peak_seen,
                      "opened_position": opened, "stderr": err.strip()}))


if __name__ == "__main__":
    main()
