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


# The pane name the shell gives after the program, before its exit status.
ENDED = "ql3t-ended-"


class Tmux:
    """One program in one pane. With `shell`, the command is typed into an
    interactive bash, which gives it job control (a suspended program stops
    and `fg` continues it)."""

    made = 0  # sessions made by this process

    def __init__(self, command, cwd=None, env=None, rows=25, cols=80, shell=False):
        # A number of its own: an id() comes back once its object is gone,
        # and a new server on the socket of one being killed dies with it.
        Tmux.made += 1
        self.sock = f"ql3t-{os.getpid()}-{Tmux.made}"
        self.target = "p"
        full_env = dict(os.environ)
        full_env.setdefault("LANG", "C.UTF-8")
        # The user's own home (~/.config/ql3) is never looked in by a test.
        full_env["XDG_CONFIG_HOME"] = os.path.join(tempfile.gettempdir(), "ql3t-no-config")
        full_env.update(env or {})
        # The pane's shell outlives the program and then names the pane after
        # its exit status: tmux reads a pane's output in order, so once the
        # name shows, the program's last output is on the screen. (A dead
        # pane is no such sign: tmux may mark it dead before reading its
        # last output, and now and then without its status.)
        first = ("exec bash --norc --noprofile -i" if shell
                 else f"{command}\nprintf '\\033]2;{ENDED}%s\\033\\\\' $?\nexec sleep 3600")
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

    def wait_cursor(self, timeout=10.0):
        """Until the text cursor shows: a field is being edited (browsing
        hides it)."""
        end = time.monotonic() + timeout
        while self.fmt("#{cursor_flag}") != "1":
            if time.monotonic() > end:
                raise AssertionError("no cursor:\n" + self.screen())
            time.sleep(0.02)

    def pid(self):
        """The program's process: the child the pane's shell waits for, or
        the pane's own process when the command replaced the shell."""
        pid = int(self.fmt("#{pane_pid}"))
        try:
            with open(f"/proc/{pid}/task/{pid}/children") as f:
                children = f.read().split()
        except OSError:
            children = []
        return int(children[0]) if children else pid

    def wait_dead(self, timeout=20.0):
        """The program's exit status once it has ended and its last output is
        on the screen. A command that execs has no shell after it: then the
        pane's end gives the status (128 + n after signal n), or None when
        tmux did not keep it."""
        end = time.monotonic() + timeout
        dead_since = None
        while True:
            fields = self.fmt(
                "#{pane_title}:#{pane_dead}:#{pane_dead_status}:#{pane_dead_signal}").rsplit(":", 3)
            title, dead, status, signal = fields if len(fields) == 4 else ("", "1", "", "")
            if title.startswith(ENDED):
                return int(title[len(ENDED):])
            if dead == "1":
                if status or signal:
                    return int(status) if status else 128 + int(signal)
                dead_since = dead_since or time.monotonic()
                if time.monotonic() - dead_since > 1.0:
                    return None
            elif time.monotonic() > end:
                raise AssertionError("program did not end:\n" + self.screen())
            time.sleep(0.02)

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
