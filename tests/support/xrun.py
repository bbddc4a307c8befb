"""A program of ours in a real terminal emulator (xterm, rxvt-unicode,
kitty) on a private Xvfb display, driven by xdotool with real XTEST key and
mouse events, as a person at the keyboard would drive it. The terminals run
at their default settings; only a way to read the screen as text is added: a
printer command for xterm and rxvt (a test writes Media Copy, CSI i, to the
terminal's tty), remote control for kitty."""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77  # the exit status CTest takes for a skipped test


def skip(reason):
    print(f"SKIPPED: {reason}")
    sys.exit(SKIP)


def need(*tools):
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        skip("not installed: " + ", ".join(missing) + " (scripts/deps.sh installs them)")


def wait_until(cond, timeout, what):
    end = time.monotonic() + timeout
    while True:
        v = cond()
        if v:
            return v
        if time.monotonic() > end:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.03)


class Display:
    """A private Xvfb server; Xvfb picks a free display number itself."""

    def __init__(self):
        need("Xvfb", "xdotool")
        r, w = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        number = b""
        end = time.monotonic() + 30
        while not number.endswith(b"\n") and time.monotonic() < end:
            chunk = os.read(r, 16)
            if not chunk:
                break
            number += chunk
        os.close(r)
        if not number.strip():
            self.close()
            skip("Xvfb did not start")
        self.name = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.name)
        self.env.pop("WAYLAND_DISPLAY", None)

    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env,
                              capture_output=True, text=True)

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Terminal:
    """One terminal emulator running `command` through a shell that records
    the command's exit status and then waits, so its last screen stays."""

    def __init__(self, display, kind, command, cwd, env=None, extra=()):
        self.display = display
        self.kind = kind
        self.work = tempfile.mkdtemp(prefix="ql3x-")
        self.status_file = os.path.join(self.work, "status")
        self.tty_file = os.path.join(self.work, "tty")
        self.dump = os.path.join(self.work, "screen.txt")
        printer = f"cat > {self.dump}.part && mv {self.dump}.part {self.dump}"
        script = (f"tty > {self.tty_file}; {command}; echo $? > {self.status_file}.part; "
                  f"mv {self.status_file}.part {self.status_file}; exec sleep 3600")
        argv = {
            "xterm": ["xterm", "-xrm", f"XTerm.vt100.printerCommand: {printer}",
                      "-xrm", "XTerm.vt100.printAttributes: 0",
                      "-xrm", "XTerm.vt100.printerAutoClose: true"],
            "urxvt": ["urxvt", "-xrm", f"URxvt.print-pipe: {printer}"],
            "kitty": ["kitty", "--config", "NONE", "-o", "remember_window_size=no",
                      "-o", "initial_window_width=80c", "-o", "initial_window_height=25c",
                      "-o", "allow_remote_control=yes",
                      "--listen-on", f"unix:{os.path.join(self.work, 'kitty.sock')}"],
        }[kind]
        need(argv[0])
        full_env = dict(display.env)
        full_env.setdefault("LANG", "C.UTF-8")
        full_env.update(env or {})
        self.log = os.path.join(self.work, "terminal.log")
        with open(self.log, "w") as log:
            self.proc = subprocess.Popen(argv + list(extra) + ["-e", "sh", "-c", script],
                                         cwd=cwd, env=full_env, stdout=log, stderr=log,
                                         start_new_session=True)
        try:
            self.window = wait_until(self._find_window, 60, f"the {kind} window")
        except AssertionError:
            why = self._read(self.log).strip()[-300:]
            self.close()
            skip(f"{kind} did not start on Xvfb: {why}")
        self.display.xdotool("windowfocus", "--sync", self.window)
        self.tty = wait_until(lambda: self._read(self.tty_file).strip(), 30, "the shell")

    def _find_window(self):
        out = self.display.xdotool("search", "--onlyvisible", "--pid", self.proc.pid).stdout.split()
        return out[0] if out else None

    @staticmethod
    def _read(path):
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def keys(self, *keys):
        """Real key presses (XTEST), one after another, to the focused window."""
        self.display.xdotool("windowfocus", "--sync", self.window)
        self.display.xdotool("key", "--delay", "30", *keys)

    def type(self, text):
        self.display.xdotool("windowfocus", "--sync", self.window)
        self.display.xdotool("type", "--delay", "30", text)

    def cell_size(self):
        geo = self.display.xdotool("getwindowgeometry", self.window).stdout
        w, h = map(int, re.search(r"Geometry: (\d+)x(\d+)", geo).groups())
        rows, cols = self.size()
        return w / cols, h / rows

    def click(self, row, col, button=1):
        """A real press and release at a cell (1-based)."""
        cw, ch = self.cell_size()
        self.display.xdotool("mousemove", "--window", self.window, int((col - 0.5) * cw),
                             int((row - 0.5) * ch))
        self.display.xdotool("click", button)

    def resize(self, rows, cols=80):
        """Resizes the window by whole cells, through its size hints."""
        self.display.xdotool("windowsize", "--usehints", self.window, cols, rows)

    def size(self):
        out = subprocess.run(["stty", "-F", self.tty, "size"], capture_output=True, text=True)
        rows, cols = out.stdout.split()
        return int(rows), int(cols)

    def screen(self):
        """The screen as text: xterm's and rxvt's printer, kitty's remote control."""
        if self.kind == "kitty":
            sock = os.path.join(self.work, "kitty.sock")
            return subprocess.run(["kitty", "@", "--to", f"unix:{sock}", "get-text"],
                                  env=self.display.env, capture_output=True, text=True).stdout
        try:
            os.remove(self.dump)
        except OSError:
            pass
        with open(self.tty, "w") as t:
            t.write("\x1b[i")
        return wait_until(lambda: self._read(self.dump), 10, "the screen dump")

    def wait_for(self, pattern, timeout=30.0):
        end = time.monotonic() + timeout
        while True:
            s = self.screen()
            if re.search(pattern, s):
                return s
            if time.monotonic() > end:
                raise AssertionError(f"{pattern!r} not seen in {self.kind}:\n{s}")
            time.sleep(0.05)

    def wait_dead(self, timeout=30.0):
        text = wait_until(lambda: self._read(self.status_file).strip(), timeout,
                          "the program's end")
        return int(text)

    def close(self):
        try:
            os.killpg(self.proc.pid, signal.SIGTERM)
        except OSError:
            pass
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            os.killpg(self.proc.pid, signal.SIGKILL)
        shutil.rmtree(self.work, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
