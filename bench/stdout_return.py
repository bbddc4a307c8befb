#!/usr/bin/env python3
"""How soon a shell goes on after a pick: `x=$(ql3 --stdout)` against
`x=$(fzf)` in the same pseudo-terminal (80x25), on the same 1200 lines.

Each run starts `sh -c 'x=$(PICKER); printf "<marker>%s" "$x"'`, waits for
the picker's first full screen and 0.2 s of quiet, sends one key and times
from the key to the marker on the terminal: the moment the caller's next
instruction runs.
Enter picks (the figure the shell recipes feel); quitting is timed with
each program's plain quit key and with Esc (both decoders wait a moment to
tell a lone Esc from the start of a key sequence).

ql3 runs on the factory QL30.CFG (sound effects, tunes and the send-off
animation as shipped): --stdout leaves the effects out unless --effects is
given, and the run with --effects shows what they cost.

Usage: bench/stdout_return.py BUILD_DIR [runs]      (fzf must be installed)
As a module: measure(build_dir, runs) gives {case: (median, fastest)} in
seconds. On a loaded machine the median is mostly the scheduler's wake-up
delay (a few ms for either program); the fastest run shows the programs' own
cost.
"""
import fcntl
import os
import pty
import select
import shutil
import statistics
import struct
import sys
import tempfile
import termios
import time

LINES = [f"Tagline number {i} of the benchmark file, padded" for i in range(1, 1201)]
MARKER = b"@@next "
QUIET = 0.2  # seconds without output before the key is sent


def make_home(build):
    home = tempfile.mkdtemp(prefix="ql3-ret-")
    shutil.copy(os.path.join(build, "data", "home", "QL30.CFG"), home)
    with open(os.path.join(home, "QL.TAG"), "wb") as f:
        f.write(b"%Benchmark taglines\r\n" + b"".join(l.encode() + b"\r\n" for l in LINES))
    with open(os.path.join(home, "lines.txt"), "w") as f:
        f.write("\n".join(LINES) + "\n")
    return home


def time_key(picker, env, cwd, ready, key):
    """Seconds from `key` (sent once `ready` is on the terminal) to the
    shell's next instruction."""
    script = f'x=$({picker}); printf "\\n{MARKER.decode()}%s\\n" "$x"'
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(cwd)
        os.execvpe("sh", ["sh", "-c", script], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    seen, sent, took = b"", None, None
    while True:
        # Once the first screen is there, the key goes in after a quiet
        # moment, as a person's would: start-up is not part of the figure.
        waiting = sent is None and ready in seen
        r, _, _ = select.select([fd], [], [], QUIET if waiting else 10)
        if not r and waiting:
            os.write(fd, key)
            sent = time.monotonic()
            seen = b""
            continue
        if not r:
            os.kill(pid, 9)
            raise RuntimeError(f"{picker} stalled")
        try:
            data = os.read(fd, 65536)
        except OSError:
            break
        if not data:
            break
        seen += data
        if sent is not None and took is None and MARKER in seen:
            took = time.monotonic() - sent
    os.waitpid(pid, 0)
    if took is None:
        raise RuntimeError(f"{picker}: the shell did not go on")
    return took


def measure(build, runs=10):
    build = os.path.abspath(build)
    home = make_home(build)
    try:
        ql3 = os.path.join(build, "selector", "ql3")
        env = dict(os.environ, TERM="xterm-256color", QL3=home, LANG="C.UTF-8")
        env.pop("QL3_SOUND", None)
        fzf_env = dict(env, FZF_DEFAULT_COMMAND="cat lines.txt")
        ql3_ready, fzf_ready = b"Tagline number 20 ", b"1200/1200"
        cases = [
            ("ql3 --stdout, Enter", ql3 + " --stdout", env, ql3_ready, b"\r"),
            ("ql3 --stdout --effects, Enter", ql3 + " --stdout --effects",
             dict(env, QL3_SOUND="off"), ql3_ready, b"\r"),
            ("fzf, Enter", "fzf --no-mouse", fzf_env, fzf_ready, b"\r"),
            ("ql3 --stdout, Q", ql3 + " --stdout", env, ql3_ready, b"q"),
            ("fzf, Ctrl+G", "fzf --no-mouse", fzf_env, fzf_ready, b"\x07"),
            ("ql3 --stdout, Esc", ql3 + " --stdout", env, ql3_ready, b"\x1b"),
            ("fzf, Esc", "fzf --no-mouse", fzf_env, fzf_ready, b"\x1b"),
        ]
        times = {name: [] for name, *_ in cases}
        # Interleaved, so a busy moment of the machine falls on every program.
        for _ in range(runs):
            for name, picker, e, ready, key in cases:
                times[name].append(time_key(picker, e, home, ready, key))
        return {name: (statistics.median(t), min(t)) for name, t in times.items()}
    finally:
        shutil.rmtree(home, ignore_errors=True)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    print(f"key to the shell's next instruction, {runs} runs each (median, fastest):")
    for name, (median, fastest) in measure(build, runs).items():
        print(f"  {name:32} {median * 1000:8.2f} ms {fastest * 1000:8.2f} ms")


if __name__ == "__main__":
    main()
