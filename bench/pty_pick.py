#!/usr/bin/env python3
"""ql3 against fzf in the same pseudo-terminal, on the same 1200 lines.

For each program: the time from start to its first full screen, a scripted
pick end to end (start, first screen, Down Down Enter, exit) and the peak
memory (maximum resident set). ql3 runs with sound effects and the send-off
animation switched off in QL30.CFG, once with the audio device allowed (the
default) and once with QL3_SOUND=off.
Usage: bench/pty_pick.py BUILD_DIR [runs]   (fzf must be installed)
"""
import os
import pty
import select
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import fcntl
import time

build = os.path.abspath(sys.argv[1])
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
lines = [f"Tagline number {i} of the benchmark file, padded" for i in range(1, 1201)]


def make_home():
    home = tempfile.mkdtemp(prefix="ql3-pty-")
    cfg = bytearray(open(os.path.join(build, "data", "home", "QL30.CFG"), "rb").read())
    # Sound effects and the send-off animation off: only the work is timed.
    cfg[0] = 0
    cfg[8] = 0
    open(os.path.join(home, "QL30.CFG"), "wb").write(cfg)
    with open(os.path.join(home, "QL.TAG"), "wb") as f:
        f.write(b"%Benchmark taglines\r\n" + b"".join(l.encode() + b"\r\n" for l in lines))
    with open(os.path.join(home, "lines.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    return home


def high_water(pid):
    """The process's peak resident set so far, in KiB (0 once it is gone).
    Read from /proc while it runs: the rusage of a child forked from Python
    would count the Python process it was before its exec."""
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def run(argv, env, cwd, ready, keys):
    """Returns (seconds to the first full screen, seconds to exit, peak KiB)."""
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(cwd)
        os.execvpe(argv[0], argv, env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    start = time.monotonic()
    seen = b""
    first = None
    sent = False
    peak = 0
    while True:
        if seen:  # it has run its exec: the figure is the program's own
            peak = max(peak, high_water(pid))
        r, _, _ = select.select([fd], [], [], 5)
        if not r:
            raise RuntimeError(f"{argv[0]} stalled")
        try:
            data = os.read(fd, 65536)
        except OSError:
            break
        if not data:
            break
        seen += data
        if first is None and ready in seen:
            first = time.monotonic() - start
        if first is not None and not sent:
            os.write(fd, keys)
            sent = True
    os.waitpid(pid, 0)
    return first, time.monotonic() - start, peak


def main():
    home = make_home()
    env = dict(os.environ, TERM="xterm-256color", QL3=home)
    env.pop("QL3_SOUND", None)
    ql3 = [os.path.join(build, "selector", "ql3")]
    fzf = ["fzf", "--no-mouse", "--layout=reverse"]
    ql3_ready = b"Tagline number 20 "
    cases = [
        ("ql3 (sound off)", ql3, dict(env, QL3_SOUND="off"), ql3_ready),
        ("ql3 (sound on)", ql3, env, ql3_ready),
        ("fzf", fzf, dict(env, FZF_DEFAULT_COMMAND="cat lines.txt"), b"1200/1200"),
    ]
    results = {name: ([], [], []) for name, *_ in cases}
    # Interleaved, so a busy moment of the machine falls on every program.
    for _ in range(runs):
        for name, argv, e, ready in cases:
            f, t, kib = run(argv, e, home, ready, b"\x1b[B\x1b[B\r")
            for lst, v in zip(results[name], (f, t, kib)):
                lst.append(v)
    for name, (firsts, totals, peaks) in results.items():
        print(f"{name:16} first screen {statistics.median(firsts) * 1000:6.1f} ms   "
              f"pick end to end {statistics.median(totals) * 1000:6.1f} ms   "
              f"peak memory {max(peaks) / 1024:5.1f} MiB")


main()
