"""ql3maint in a real terminal: pick two files, mark, copy, save; the
terminal given back after Q, after Esc in the picker and after a signal."""
import os
import signal
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
from tmuxrun import Tmux, check, demo_home  # noqa: E402

build = os.path.abspath(sys.argv[1])
maint = os.path.join(build, "maint", "ql3maint")


def start(home):
    return Tmux(f"QL3={home} QL3_SOUND=off {maint}", cwd=home)


def test_copy_and_save():
    with demo_home(build) as home:
        office = os.path.join(home, "OFFICE.TAG")
        before = open(office, "rb").read()
        with start(home) as t:
            t.wait_for(r"Select new Tag File \(TagFile #1\)")
            t.keys("c")  # the hot letter of "Computer classics"
            s = t.wait_for(r"1-Computer classics")
            lines = s.splitlines()
            check(lines[2][24] == "╔" and lines[2][77] == "╗", "frame corners:\n" + s)
            check(lines[22][24] == "╚", "frame bottom on row 23:\n" + s)
            check("load 1" in lines[2] and "Quit" in lines[22], "buttons:\n" + s)
            t.keys("Tab")  # no second file yet: refused, then the picker
            t.wait_for(r"Select new Tag File \(TagFile #2\)")
            t.keys("o")
            t.wait_for(r"2-Office life")
            t.keys("Tab")
            t.wait_for(r"1-Computer classics")
            t.keys("Space", "Space", "Space")
            t.wait_for(r"Mrks:   3 ◄")
            t.keys("c")
            t.wait_for(r"Tags:  23")
            t.keys("Tab")
            t.wait_for(r"2-Office life")
            t.keys("v")
            t.wait_for(r"Saving OFFICE\.TAG")
            t.keys("q")
            check(t.wait_dead() == 0, "exit status")
            check(t.fmt("#{alternate_on}") == "0", "terminal given back")
        after = open(office, "rb").read()
        check(open(os.path.join(home, "OFFICE.BAG"), "rb").read() == before, "old version kept")
        check(after.startswith(before) and after.count(b"\r\n") == before.count(b"\r\n") + 3,
              f"three taglines appended: {after[-200:]!r}")


def test_esc_in_the_first_picker_ends():
    with demo_home(build) as home, start(home) as t:
        t.wait_for(r"Select new Tag File")
        t.keys("Escape")
        check(t.wait_dead() == 0, "exit status")
        check(t.fmt("#{alternate_on}") == "0", "terminal given back")


def test_signals_give_the_terminal_back():
    for sig in (signal.SIGTERM, signal.SIGHUP):
        with demo_home(build) as home, start(home) as t:
            t.wait_for(r"Select new Tag File")
            os.kill(t.pid(), sig)
            t.wait_dead()
            check(t.fmt("#{alternate_on}") == "0", f"terminal given back after {sig}")
            check(t.fmt("#{mouse_any_flag}") in ("0", ""), "mouse reporting off")


if __name__ == "__main__":
    for name, fn in list(globals().items()):
        if name.startswith("test_"):
            fn()
            print("ok", name)
