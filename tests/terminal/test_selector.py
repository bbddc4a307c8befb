"""ql3 in a real terminal: the browse screen, a pick handed over, a plain quit."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
from tmuxrun import Tmux, check, demo_home  # noqa: E402

build = os.path.abspath(sys.argv[1])
ql3 = os.path.join(build, "selector", "ql3")


# The whole browse screen: the first frame ends with the list's bottom edge
# and its shadow, so a screen read sooner may be only partly drawn.
BROWSE = r"QL Greatest Hits(?s:.*)╝█\n.*▀{20}"


def start(home, rows=25):
    # No audio device: the test neither makes a sound nor waits for one.
    return Tmux(f"QL3={home} QL3_SOUND=off {ql3}", cwd=home, rows=rows)


def test_pick_and_hand_over():
    with demo_home(build) as home, start(home) as t:
        s = t.wait_for(BROWSE)
        lines = s.splitlines()
        check(lines[0].startswith("♪ ♫"), "icons on row 1:\n" + s)
        check("QL 3.0 - " in lines[0], "banner:\n" + s)
        check(lines[2][26] == "╔" and lines[2][77] == "╗", "frame corners:\n" + s)
        check("new Tagfile" in lines[2] and "Quit" in lines[22], "menu:\n" + s)
        check(t.fmt("#{alternate_on}") == "1", "alternate screen in use")
        first = lines[3][27:77].rstrip()
        third = lines[5][27:77].rstrip()
        t.keys("Down", "Down")
        t.wait_for(r"▓", timeout=5)
        t.keys("Enter")
        check(t.wait_dead(timeout=30) == 0, "exit status")
        check(t.fmt("#{alternate_on}") == "0", "terminal given back")
        reps = [n for n in os.listdir(home) if n.startswith("QL") and n.endswith(".REP")]
        check(len(reps) == 1, f"one reply file: {reps}")
        with open(os.path.join(home, reps[0]), "rb") as f:
            data = f.read()
        check(data == third.ljust(50).encode("cp437") + b"\r\n", f"reply {data!r} third {third!r}")
        check(first != third, "moved")


def test_quit_leaves_configuration_alone():
    with demo_home(build) as home:
        cfg = os.path.join(home, "QL30.CFG")
        before = open(cfg, "rb").read()
        with start(home) as t:
            t.wait_for(r"QL Greatest Hits")
            t.keys("q")
            check(t.wait_dead() == 0, "exit status")
        check(open(cfg, "rb").read() == before, "QL30.CFG unchanged")
        check(not any(n.endswith(".REP") for n in os.listdir(home)), "no reply file")


def test_browse_screen_in_80x24():
    with demo_home(build) as home, start(home, rows=24) as t:
        s = t.wait_for(BROWSE)
        lines = s.splitlines()
        check(len(lines) >= 24 and "Quit" in lines[22], "menu:\n" + s)
        check(lines[22][26] == "╚", "the list one row shorter:\n" + s)
        check("enlarge" not in s, "no notice:\n" + s)


def test_a_held_click_on_insert_is_one_click():
    for held_ms in (0, 50, 150, 400):
        with demo_home(build) as home, start(home) as t:
            s = t.wait_for(BROWSE)
            row = next(i for i, l in enumerate(s.splitlines()) if "Insert new tag" in l) + 1
            t.literal(f"\x1b[<0;10;{row}M")
            time.sleep(held_ms / 1000)
            t.literal(f"\x1b[<0;10;{row}m")
            t.wait_cursor()
            t.literal("Hello")
            t.keys("Enter")
            s = t.wait_for(r"║Hello ")
            check("Hello" in s.splitlines()[3], f"held {held_ms} ms:\n" + s)


def test_missing_configuration_message():
    with demo_home(build) as home:
        os.remove(os.path.join(home, "QL30.CFG"))
        with start(home) as t:
            t.wait_for(r"Critical error - Unable to locate QL30\.CFG file")
            t.wait_for(r"Press any key\.\.\.")
            t.keys("x")
            check(t.wait_dead() == 1, "exit status of a fatal stop")
            check(t.fmt("#{alternate_on}") == "0", "terminal given back")
            # The message stays on standard error once the terminal is back.
            shown = t._tmux("capture-pane", "-p", "-S", "-100", "-t", t.target).stdout
            check("ql3: Critical error - Unable to locate QL30.CFG file" in shown, "on stderr:\n" + shown)


if __name__ == "__main__":
    for name, fn in list(globals().items()):
        if name.startswith("test_"):
            fn()
            print("ok", name)
