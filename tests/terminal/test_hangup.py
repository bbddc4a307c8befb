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


# Each state: the keys that reach it, each with what the screen shows once
# it has been taken (a pattern, or the text cursor).
CURSOR = None
STATES = [
    ("browse", []),
    ("line editor", [("e", CURSOR)]),
    ("question", [("d", r"Confirm tagline deletion")]),
    ("message box", [("b", r"Potluck"), ("x", r"QL3.XLT file not found")]),
]


def test_lost_terminal_ends_every_state():
    for name, steps in STATES:
        with demo_home(build) as home:
            os.remove(os.path.join(home, "QL3.XLT"))  # for the message box
            t = Tmux(f"trap '' HUP; exec {ql3}", cwd=home, env={"QL3": home, "QL3_SOUND": "off"})
            with t:
                t.wait_for(r"QL Greatest Hits")
                for key, shown in steps:
                    t.keys(key)
                    if shown is CURSOR:
                        t.wait_cursor()
                    else:
                        t.wait_for(shown)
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
