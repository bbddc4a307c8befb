"""The programs in real terminal emulators at their default settings, under
Xvfb, driven with real key and mouse events: Alt keys in xterm and
rxvt-unicode (a default xterm sends Alt as the eighth bit unless asked),
the terminal's modes as they were after the end, ql3cfg in the 80x24 a new
terminal opens with, ql3maint following a resize, and Caps Lock told from
Shift in kitty. Skipped, saying why, when Xvfb or a terminal cannot start."""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
from tmuxrun import check, demo_home  # noqa: E402
from xrun import SKIP, Display, Terminal  # noqa: E402

build = os.path.abspath(sys.argv[1])
probe = os.path.join(os.path.dirname(os.path.abspath(__file__)), "mode_probe.py")
ql3 = os.path.join(build, "selector", "ql3")
maint = os.path.join(build, "maint", "ql3maint")
ql3cfg = os.path.join(build, "config", "ql3cfg")


def run(program, home, before="", after=""):
    """The program between two mode probes; the shell keeps its status."""
    return (f"(python3 {probe} {before or '/dev/null'}; QL3={home} QL3_SOUND=off {program}; "
            f"s=$?; python3 {probe} {after or '/dev/null'}; exit $s)")


def alt_keys_and_modes(display, kind):
    with demo_home(build) as home:
        before, after = os.path.join(home, "modes.before"), os.path.join(home, "modes.after")
        with Terminal(display, kind, run(ql3, home, before, after), home) as t:
            check(t.size() == (24, 80), f"{kind} opens 80x24: {t.size()}")
            t.wait_for(r"╔ QL Greatest Hits")
            t.keys("alt+2")  # colour set 2, whose frame is single
            t.wait_for(r"┌ QL Greatest Hits")
            t.keys("e")
            t.wait_for(r"Edit")
            t.keys("alt+c")  # clears the field
            t.type(f"typed in {kind} ")
            t.wait_for(rf"│typed in {kind} +[↑▓]")
            # Not in the keyboard map: xdotool maps it to a spare key for the press.
            t.display.xdotool("key", "--delay", "300", "twosuperior")
            t.wait_for(rf"│typed in {kind} ² +[↑▓]")
            t.keys("Return")
            t.keys("q")
            t.wait_for(r"Save it \[Y\]/N\?")
            t.keys("y")
            check(t.wait_dead() == 0, "exit status")
        tags = open(os.path.join(home, "QL.TAG"), "rb").read()
        # An ASCII file takes the locale's encoding once it holds "²": code
        # page 437 byte 253, or UTF-8 under a UTF-8 locale.
        typed = (f"typed in {kind} \xfd\r\n".encode("latin-1"), f"typed in {kind} ²\r\n".encode())
        check(any(line in tags for line in typed), f"the edited tagline: {tags[:200]!r}")
        check(open(os.path.join(home, "QL30.CFG"), "rb").read()[1432] == 2, "colour set 2 kept")
        modes = open(before).read(), open(after).read()
        check(modes[0] == modes[1], f"modes as before:\n{modes[0]}\nafter:\n{modes[1]}")
        return modes[0]


def test_alt_keys_and_modes_in_xterm(display):
    modes = alt_keys_and_modes(display, "xterm")
    # A default xterm: eighth-bit meta, which the run switched off and back.
    check("1034 1\n" in modes and "1036 2\n" in modes, modes)


def test_alt_keys_and_modes_in_rxvt(display):
    alt_keys_and_modes(display, "urxvt")


def test_config_in_80x24_saves_each_editor(display):
    with demo_home(build) as home:
        cfg = os.path.join(home, "QL30.CFG")
        before = open(cfg, "rb").read()
        with Terminal(display, "xterm", run(ql3cfg, home), home) as t:
            s = t.wait_for(r"Quorlind 3\.0")
            check("enlarge" not in s, s)
            check(s.splitlines()[0].startswith(" PreFlight CheckList  The Crayola(tm) Box"), s)
            t.keys("p")  # keys: the second switch flipped
            s = t.wait_for(r"Program Parameters")
            check("Tab: Next" in s.splitlines()[23], "the bottom line on row 24:\n" + s)
            t.keys("Right", "space")
            t.click(5, 52)  # the mouse: the third switch (row 6 of the picture)
            t.keys("Return")
            t.wait_for(r"Quorlind 3\.0")
            t.keys("t")
            t.wait_for(r"Colour Sets")
            t.click(7, 32)  # the mouse: foreground 3 for the window (row 8 of the picture)
            t.keys("p")  # keys: a palette step
            t.wait_for(r"Palette Editor")
            t.keys("Right", "plus", "Return")
            t.wait_for(r"Colour Sets")
            t.keys("Return")
            t.wait_for(r"Quorlind 3\.0")
            t.keys("d")
            t.wait_for(r"Mouse Options")
            t.click(5, 33)  # left-handed On (row 6 of the picture)
            t.wait_for(r"New mode: Left Hand")
            t.keys("x")
            t.wait_for(r"Grand Prix Rodent")
            t.keys("Return")
            t.wait_for(r"Quorlind 3\.0")
            t.keys("Escape")
            check(t.wait_dead() == 0, "exit status")
        after = open(cfg, "rb").read()
        diff = [i + 1 for i in range(len(before)) if before[i] != after[i]]
        colours = [i for i in diff if 66 <= i < 1330]
        check(2 in diff and 3 in diff and len(colours) >= 2 and after[1330] == 1,
              f"changed bytes: {diff}")


def test_maint_follows_a_resize(display):
    with demo_home(build) as home, Terminal(display, "xterm", run(maint, home), home) as t:
        t.wait_for(r"Select new Tag File")
        t.keys("c")
        s = t.wait_for(r"1-Computer classics")
        check("File1:" in s.splitlines()[23], "the status line on row 24:\n" + s)
        t.resize(50)
        for rows in (25, 28, 43, 50, 25):
            t.keys("z")
            t.wait_for(rf"(?s)^(?:[^\n]*\n){{{rows - 1}}}[^\n]*File1:")
        t.keys("q")
        check(t.wait_dead() == 0, "exit status")


def test_caps_lock_c_copies_in_kitty(display):
    with demo_home(build) as home:
        office = os.path.join(home, "OFFICE.TAG")
        before = open(office, "rb").read()
        with Terminal(display, "kitty", run(maint, home), home) as t:
            t.wait_for(r"Select new Tag File \(TagFile #1\)")
            t.keys("c")
            t.wait_for(r"1-Computer classics")
            t.keys("2")
            t.wait_for(r"TagFile #2")
            t.keys("o")
            t.wait_for(r"2-Office life")
            t.keys("Tab")
            t.wait_for(r"1-Computer classics")
            t.keys("space", "space")
            s = t.wait_for(r"Mrks:   2")
            tags = int(re.search(r"File2: \S+ +Tags: +(\d+)", s).group(1))
            t.keys("Caps_Lock", "c", "Caps_Lock")  # Copy, not a letter jump
            t.wait_for(rf"File2: \S+ +Tags: +{tags + 2}\b")
            t.keys("Tab", "v")
            t.wait_for(r"2-Office life")
            t.keys("q")
            check(t.wait_dead() == 0, "exit status")
        check(len(open(office, "rb").read()) > len(before), "the copies saved")


if __name__ == "__main__":
    failed = 0
    with Display() as display:
        for name, fn in list(globals().items()):
            if not name.startswith("test_"):
                continue
            try:
                fn(display)
                print("ok", name)
            except SystemExit as e:
                if e.code != SKIP:
                    raise
                print("skipped", name)
            except AssertionError as e:
                failed = 1
                print("FAILED", name, e)
    sys.exit(failed)
