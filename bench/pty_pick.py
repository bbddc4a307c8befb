#!/usr/bin/env python3
"""ql3 against fzf in the same pseudo-terminal, on the same 1200 lines.

For each program: the time from start to its first full screen, and a
scripted pick end to end (start, first screen, Down Down Enter, exit).
ql3 runs with sound effects and the send-off animation switched off.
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


def run(argv, env, cwd, ready, keys):
    """Returns (seconds to the first full screen, seconds to exit)."""
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(cwd)
        os.execvpe(argv[0], argv, env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    start = time.monotonic()
    seen = b""
    first = None
    sent = False
    while True:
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
    return first, time.monotonic() - start


def main():
    home = make_home()
    env = dict(os.environ, TERM="xterm-256color", QL3=home, QL3_SOUND="off")
    ql3 = [os.path.join(build, "selector", "ql3")]
    fzf = ["fzf", "--no-mouse", "--layout=reverse"]
    cases = [
        ("ql3", ql3, b"Tagline number 20 ", b"\x1b[B\x1b[B\r"),
        ("fzf", fzf, b"1200/1200", b"\x1b[B\x1b[B\r"),
    ]
    for name, argv, ready, keys in cases:
        e = dict(env)
        if name == "fzf":
            e["FZF_DEFAULT_COMMAND"] = "cat lines.txt"
        firsts, totals = [], []
        for _ in range(runs):
            f, t = run(argv, e, home, ready, keys)
            firsts.append(f)
            totals.append(t)
        print(f"{name}: first screen median {statistics.median(firsts) * 1000:.1f} ms, "
              f"pick end to end median {statistics.median(totals) * 1000:.1f} ms")


main()
