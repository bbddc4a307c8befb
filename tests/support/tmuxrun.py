"""A program of ours in a tmux session of its own (a private server), driven
as a person would: keys by send-keys, clicks as SGR sequences, the screen by
capture-pane. Shared by the terminal tests."""
import contextlib
import os
import re
import shutil
import subprocess
import tempfile
import time


class Tmux:
    """One program in one pane. With `shell`, the command is typed into an
    interactive bash, which gives it job control (a suspended program stops
    and `fg` continues it)."""

    def __init__(self, command, cwd=None, env=None, rows=25, cols=80, shell=False):
        self.sock = f"ql3t-{os.getpid()}-{id(self)}"
        self.target = "p"
        full_env = dict(os.environ)
        full_env.setdefault("LANG", "C.UTF-8")
        full_env.update(env or {})
        first = "exec bash --norc --noprofile -i" if shell else command
        self._tmux("-f", "/dev/null", "new-session", "-d", "-s", "p", "-x", str(cols),
                   "-y", str(rows), "-c", cwd or tempfile.gettempdir(), first, env=full_env)
        self._tmux("set-option", "-t", "p", "remain-on-exit", "on")
        if shell:
            self.wait_for(r"(?m)[$#] *$")
            self.keys(command, "Enter")

    def _tmux(self, *args, env=None):
        return subprocess.run(["tmux", "-L", self.sock] + list(args), capture_output=True,
                              text=True, env=env)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def keys(self, *keys):
        self._tmux("send-keys", "-t", self.target, *keys)

    def literal(self, text):
        self._tmux("send-keys", "-t", self.target, "-l", text)

    def click(self, row, col, button=0):
        """A press and a release at a cell (1-based), as SGR mouse reports."""
        self.literal(f"\x1b[<{button};{col};{row}M\x1b[<{button};{col};{row}m")

    def screen(self, colours=False):
        extra = ["-e", "-N"] if colours else []
        return self._tmux("capture-pane", "-p", "-t", self.target, *extra).stdout

    def fmt(self, f):
        return self._tmux("display", "-p", "-t", self.target, f).stdout.strip()

    def resize(self, rows, cols=80):
        self._tmux("resize-window", "-t", self.target, "-x", str(cols), "-y", str(rows))

    def wait_for(self, pattern, timeout=30.0, colours=False):
        end = time.monotonic() + timeout
        while True:
            s = self.screen(colours)
            if re.search(pattern, s):
                return s
            if time.monotonic() > end:
                raise AssertionError(f"{pattern!r} not seen:\n{s}")
            time.sleep(0.02)

    def wait_dead(self, timeout=20.0):
        end = time.monotonic() + timeout
        while self.fmt("#{pane_dead}") != "1":
            if time.monotonic() > end:
                raise AssertionError("program did not end:\n" + self.screen())
            time.sleep(0.02)
        return int(self.fmt("#{pane_dead_status}") or "0")

    def close(self):
        self._tmux("kill-server")


@contextlib.contextmanager
def demo_home(build_dir):
    """A fresh copy of the package's demo home, removed afterwards."""
    home = tempfile.mkdtemp(prefix="ql3-term-")
    try:
        src = os.path.join(build_dir, "data", "home")
        for name in os.listdir(src):
            shutil.copy(os.path.join(src, name), home)
        yield home
    finally:
        shutil.rmtree(home, ignore_errors=True)


def check(cond, message):
    if not cond:
        raise AssertionError(message)
