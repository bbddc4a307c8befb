"""ql3 whose terminal goes away while it ignores SIGHUP (nohup, trap '' HUP, a
debugger): it ends instead of polling a dead terminal for ever, whatever it
was waiting for."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
from tmuxrun import Tmux, check, demo_home  # noqa: E402

build = os.path.abspath(sys.argv[1])
ql3 = os.path.join(build, "selector", "ql3")


def running(pid):
    """True while the process exists and is no zombie."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def wait_cursor(t):
    """The line editor shows the text cursor; browsing hides it."""
    end = time.monotonic() + 10
    while t.fmt("#{cursor_flag}") != "1":
        check(time.monotonic() < end, "no cursor:\n" + t.screen())
        time.sleep(0.02)


# Each state: keys that reach it and how to see it is there.
STATES = [
    ("browse", [], lambda t: t.wait_for(r"QL Greatest Hits")),
    ("line editor", ["e"], wait_cursor),
    ("question", ["d"], lambda t: t.wait_for(r"Confirm tagline deletion")),
    ("message box", ["b", "x"], lambda t: t.wait_for(r"QL3.XLT file not found")),
]


def test_lost_terminal_ends_every_state():
    for name, keys, shown in STATES:
        with demo_home(build) as home:
            os.remove(os.path.join(home, "QL3.XLT"))  # for the message box
            t = Tmux(f"trap '' HUP; exec {ql3}", cwd=home, env={"QL3": home, "QL3_SOUND": "off"})
            with t:
                t.wait_for(r"QL Greatest Hits")
                for k in keys:
                    t.keys(k)
                    time.sleep(0.3)
                shown(t)
                pid = int(t.fmt("#{pane_pid}"))  # the shell exec'd ql3
                with open(f"/proc/{pid}/comm") as f:
                    check(f.read().strip() == "ql3", f"{name}: pane runs ql3")
            # The server is gone, and with it the terminal.
            end = time.monotonic() + 2.0
            while running(pid) and time.monotonic() < end:
                time.sleep(0.02)
            alive = running(pid)
            if alive:
                os.kill(pid, 9)
            check(not alive, f"{name}: ql3 still running 2 s after its terminal went away")


if __name__ == "__main__":
    for name, fn in list(globals().items()):
        if name.startswith("test_"):
            fn()
