"""A program of ours in a private tmux server, driven as a person would."""
import os
import re
import shutil
import subprocess
import tempfile
import time


class Tmux:
    def __init__(self, command, cwd, env=None, rows=25, cols=80):
        self.sock = f"ql3t-{os.getpid()}-{id(self)}"
        self.target = "p"
        full_env = dict(os.environ)
        full_env.update(env or {})
        self._tmux("-f", "/dev/null", "new-session", "-d", "-s", "p", "-x", str(cols),
                   "-y", str(rows), "-c", cwd, command, env=full_env)
        self._tmux("set-option", "-t", "p", "remain-on-exit", "on")

    def _tmux(self, *args, env=None):
        return subprocess.run(["tmux", "-L", self.sock] + list(args), capture_output=True,
                              text=True, env=env)

    def keys(self, *keys):
        self._tmux("send-keys", "-t", self.target, *keys)

    def literal(self, text):
        self._tmux("send-keys", "-t", self.target, "-l", text)

    def screen(self, colours=False):
        extra = ["-e", "-N"] if colours else []
        return self._tmux("capture-pane", "-p", "-t", self.target, *extra).stdout

    def fmt(self, f):
        return self._tmux("display", "-p", "-t", self.target, f).stdout.strip()

    def wait_for(self, pattern, timeout=10.0, colours=False):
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


def demo_home(build_dir):
    """A fresh copy of the package's demo home."""
    home = tempfile.mkdtemp(prefix="ql3-term-")
    src = os.path.join(build_dir, "data", "home")
    for name in os.listdir(src):
        shutil.copy(os.path.join(src, name), home)
    return home


def check(cond, message):
    if not cond:
        raise AssertionError(message)
